#include "sorular.h"

#include "hata.h"
#include "kesir.h"
#include "metin.h"
#include "paylar.h"
#include "turkce.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

// The templates: every sentence a pupil reads is one of these, filled by name. Category names,
// group names and captions are filled in bare; a suffix goes only on a number, through `ekli`.
// A question about one of several data groups names it first ("Kızlar için ..."): its template
// has a form for each case, and the form with a group asks for "değer" where the one without
// reads the caption, since "Kızlar için Muz için sayı" would say "için" twice.
struct Kalip {
    QString tek;    // one data group
    QString gruplu; // one of several, named by {grup}
};

namespace kalip {
const Kalip deger{QStringLiteral("{kategori} için {deger_adi} kaçtır?"),
                  QStringLiteral("{grup} için {kategori} değeri kaçtır?")};
const Kalip en_buyuk{QStringLiteral("Değeri en büyük olan hangisidir?"),
                     QStringLiteral("{grup} için değeri en büyük olan hangisidir?")};
const Kalip en_kucuk{QStringLiteral("Değeri en küçük olan hangisidir?"),
                     QStringLiteral("{grup} için değeri en küçük olan hangisidir?")};
const Kalip toplam{QStringLiteral("Değerlerin toplamı kaçtır?"), QStringLiteral("{grup} için değerlerin toplamı kaçtır?")};
const Kalip fark{QStringLiteral("{kategori} ile {kategori2} arasındaki fark kaçtır?"),
                 QStringLiteral("{grup} için {kategori} ile {kategori2} arasındaki fark kaçtır?")};
const Kalip iki_toplam{QStringLiteral("{kategori} ile {kategori2} için değerlerin toplamı kaçtır?"),
                       QStringLiteral("{grup} için {kategori} ile {kategori2} değerlerinin toplamı kaçtır?")};
const Kalip siralama_buyukten{
    QStringLiteral("Kategorileri değerlerine göre büyükten küçüğe doğru sıralayınız."),
    QStringLiteral("{grup} için kategorileri değerlerine göre büyükten küçüğe doğru sıralayınız.")};
const Kalip siralama_kucukten{
    QStringLiteral("Kategorileri değerlerine göre küçükten büyüğe doğru sıralayınız."),
    QStringLiteral("{grup} için kategorileri değerlerine göre küçükten büyüğe doğru sıralayınız.")};
const Kalip esik_ustu{QStringLiteral("Kaç kategorinin değeri {sayi_den} büyüktür?"),
                      QStringLiteral("{grup} için kaç kategorinin değeri {sayi_den} büyüktür?")};
const QString resim_degeri = QStringLiteral("Grafikte bir {resim} kaç birimi gösterir?");
const QString resim_sayisi = QStringLiteral("Grafikte {kategori} için kaç {resim} çizilir?");
const Kalip kesir_payi{QStringLiteral("{kategori} için {deger_adi}, değerlerin toplamının kaçta kaçıdır? "
                                      "(Kesri en sade biçimde yazınız.)"),
                       QStringLiteral("{grup} için {kategori} değeri, değerlerin toplamının kaçta kaçıdır? "
                                      "(Kesri en sade biçimde yazınız.)")};
const QString yuzde = QStringLiteral("{kategori} dilimi dairenin yüzde kaçıdır?");
const QString merkez_acisi = QStringLiteral("{kategori} diliminin merkez açısı kaç derecedir?");
const QString yuvarlama_notu = QStringLiteral(" (En yakın tam sayıya yuvarlayınız.)");
const Kalip ortalama{QStringLiteral("Verilerin aritmetik ortalaması kaçtır?"),
                     QStringLiteral("{grup} için verilerin aritmetik ortalaması kaçtır?")};
const Kalip aciklik{QStringLiteral("Verilerin açıklığı kaçtır?"), QStringLiteral("{grup} için verilerin açıklığı kaçtır?")};
const Kalip ortanca{QStringLiteral("Verilerin ortancası kaçtır?"), QStringLiteral("{grup} için verilerin ortancası kaçtır?")};
const Kalip tepe_degeri{QStringLiteral("Verilerin tepe değeri nedir?"),
                        QStringLiteral("{grup} için verilerin tepe değeri nedir?")};
const Kalip en_cok_artis{
    QStringLiteral("Hangi iki ardışık kategori arasında {deger_adi} en çok artmıştır?"),
    QStringLiteral("{grup} için hangi iki ardışık kategori arasında {deger_adi} en çok artmıştır?")};
const Kalip en_cok_azalis{
    QStringLiteral("Hangi iki ardışık kategori arasında {deger_adi} en çok azalmıştır?"),
    QStringLiteral("{grup} için hangi iki ardışık kategori arasında {deger_adi} en çok azalmıştır?")};
// Comparing groups: "daha" between two, "en" among three.
const QString grup_toplami_ikili = QStringLiteral("Hangi grubun toplamı daha büyüktür?");
const QString grup_toplami_uclu = QStringLiteral("Hangi grubun toplamı en büyüktür?");
const QString en_cok_fark = QStringLiteral("{grup} ile {grup2} arasındaki fark en çok hangi kategoridedir?");
const QString komsular = QStringLiteral("{kategori} ile {kategori2} arasında");
const QString tepe_yok = QStringLiteral("yok");
const QString ve = QStringLiteral(" ve ");
const QString liste_ayiraci = QStringLiteral(", ");
const QString veriden_cikan = QStringLiteral("Bu veriden {sayi} soru çıkıyor.");
} // namespace kalip

using Alanlar = std::map<QString, QString>;

QString doldur(const QString& sablon, const Alanlar& alanlar)
{
    QString sonuc = sablon;
    for (const auto& [ad, deger] : alanlar)
        sonuc.replace(QLatin1Char('{') + ad + QLatin1Char('}'), deger);
    return sonuc;
}

// A seeded sequence of its own, so that the same seed chooses alike on every system and library.
class Rastgele {
public:
    explicit Rastgele(std::uint64_t tohum) : m_durum(tohum) {}
    std::size_t sec(std::size_t n)
    {
        m_durum += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = m_durum;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return std::size_t((z ^ (z >> 31)) % n);
    }

private:
    std::uint64_t m_durum;
};

// How a question's options are made.
struct SecenekTarifi {
    // Numbers: the answer and its neighbours a step apart, ascending, within the bounds, written
    // by `yaz`. The answer's place comes from the seed, among the places the bounds leave.
    std::optional<Kesir> sayi;
    Kesir adim = 1;
    std::optional<Kesir> alt;
    std::optional<Kesir> ust;
    std::function<QString(const Kesir&)> yaz;
    // Other answers: the wrong ones, nearest first, placed in their own order around the answer.
    QStringList yanlislar;
    std::vector<int> yanlis_sirasi; // their order on the page
};

struct Aday {
    SoruTuru tur;
    std::vector<int> kategoriler; // the categories the sentence names
    QString cumle;
    QString cevap;
    SecenekTarifi secenek;
    int grup = -1; // the one group of several the question is about; -1 for one group or a comparison
};

// The options of `aday` in `rastgele`'s choice, or nothing when it cannot have four.
std::optional<std::pair<QStringList, int>> secenekler(const Aday& aday, Rastgele* rastgele)
{
    const SecenekTarifi& t = aday.secenek;
    if (t.sayi) {
        int asagi = 0; // how many steps below the answer the bounds allow, up to 3
        while (asagi < 3 && (!t.alt || *t.sayi - t.adim * (asagi + 1) >= *t.alt))
            ++asagi;
        int yukari = 0;
        while (yukari < 3 && (!t.ust || *t.sayi + t.adim * (yukari + 1) <= *t.ust))
            ++yukari;
        const int en_az = 3 - yukari;
        if (en_az > asagi)
            return std::nullopt;
        if (!rastgele)
            return std::pair<QStringList, int>{};
        const int k = en_az + int(rastgele->sec(std::size_t(asagi - en_az + 1)));
        QStringList liste;
        for (int i = 0; i < 4; ++i)
            liste << t.yaz(*t.sayi + t.adim * (i - k));
        return std::pair{liste, k};
    }
    if (t.yanlislar.size() < 3)
        return std::nullopt;
    if (!rastgele)
        return std::pair<QStringList, int>{};
    std::vector<int> secilen{0, 1, 2};
    std::sort(secilen.begin(), secilen.end(), [&](int a, int b) { return t.yanlis_sirasi[std::size_t(a)] < t.yanlis_sirasi[std::size_t(b)]; });
    const int k = int(rastgele->sec(4));
    QStringList liste;
    for (int s : secilen)
        liste << t.yanlislar[s];
    liste.insert(k, aday.cevap);
    return std::pair{liste, k};
}

// The data as the questions see them.
struct Veri {
    GrafikTuru tur;
    int sinif;
    QStringList adlar;
    std::vector<Kesir> degerler;
    std::vector<double> yazilan; // as the pictures read them, for the pie chart's rounding
    std::vector<bool> adlanir;   // the name is not empty and no other category has it
    QString deger_adi;
    std::optional<Kesir> oran;
    bool kucukten_buyuge; // the direction of the ordering question, from the seed
    QString grup;         // the group's name when the data have several; empty for one group
    std::size_t n() const { return degerler.size(); }
    // The sentence of `kalip` for this group, filled with `alanlar`.
    QString cumle(const Kalip& kalip, Alanlar alanlar = {}) const
    {
        if (grup.isEmpty())
            return doldur(kalip.tek, alanlar);
        alanlar[QStringLiteral("grup")] = grup;
        return doldur(kalip.gruplu, alanlar);
    }
};

// The greatest common divisor of the values that are not 0, the step between the options of a
// value-like answer; 1 when every value is 0.
Kesir ortak_adim(const std::vector<Kesir>& degerler)
{
    std::int64_t payda = 1;
    for (const Kesir& d : degerler)
        payda = std::lcm(payda, d.payda());
    std::int64_t bolen = 0;
    for (const Kesir& d : degerler)
        bolen = std::gcd(bolen, (d * payda).pay());
    return bolen == 0 ? Kesir(1) : Kesir::bol(bolen, payda);
}

bool hepsi_negatif_degil(const std::vector<Kesir>& degerler)
{
    return std::all_of(degerler.begin(), degerler.end(), [](const Kesir& d) { return d >= 0; });
}

QString sayi_yazisi(const Kesir& k) { return sayi_metni(k); }
QString yuzde_yazisi(const Kesir& k) { return QStringLiteral("%") + sayi_metni(k); }
QString derece_yazisi(const Kesir& k) { return sayi_metni(k) + QChar(0x00B0); }
QString kesir_yazisi(const Kesir& k)
{
    return QString::number(k.pay()) + (k.tam_mi() ? QString() : QStringLiteral("/") + QString::number(k.payda()));
}

SecenekTarifi sayisal(const Kesir& cevap, Kesir adim, std::optional<Kesir> alt = std::nullopt,
                      std::optional<Kesir> ust = std::nullopt, std::function<QString(const Kesir&)> yaz = sayi_yazisi)
{
    SecenekTarifi t;
    t.sayi = cevap;
    t.adim = adim;
    t.alt = alt;
    t.ust = ust;
    t.yaz = std::move(yaz);
    return t;
}

// The wrong answers among `adaylar` (texts in their order on the page, with how near each is
// to the answer), the three nearest.
SecenekTarifi metinsel(std::vector<std::tuple<Kesir, int, QString>> adaylar)
{
    std::sort(adaylar.begin(), adaylar.end());
    SecenekTarifi t;
    for (std::size_t i = 0; i < adaylar.size() && i < 3; ++i) {
        t.yanlislar << std::get<2>(adaylar[i]);
        t.yanlis_sirasi.push_back(std::get<1>(adaylar[i]));
    }
    return t;
}

Kesir mutlak(const Kesir& k) { return k < 0 ? -k : k; }

// Every distinct question the data give at their grade, in a fixed order.
std::vector<Aday> adaylar(const Veri& v)
{
    std::vector<Aday> sonuc;
    const std::size_t n = v.n();
    const bool negatif_yok = hepsi_negatif_degil(v.degerler);
    const std::optional<Kesir> sifir = negatif_yok ? std::optional<Kesir>(0) : std::nullopt;
    const Kesir adim = ortak_adim(v.degerler);
    // A type whose answer would not fit in 64 bits gives no question.
    const auto ekle = [&](const std::function<void()>& ekleyici) {
        try {
            ekleyici();
        } catch (const KesirTasmasi&) {
        }
    };
    const auto ad = [&](std::size_t i) { return v.adlar[qsizetype(i)]; };
    const auto ikisi_adlanir = [&](std::size_t i, std::size_t j) { return v.adlanir[i] && v.adlanir[j]; };

    ekle([&] {
        for (std::size_t i = 0; i < n; ++i)
            if (v.adlanir[i])
                sonuc.push_back({SoruTuru::deger, {int(i)},
                                 v.cumle(kalip::deger, {{"kategori", ad(i)}, {"deger_adi", v.deger_adi}}),
                                 sayi_metni(v.degerler[i]), sayisal(v.degerler[i], adim, sifir)});
    });

    // The most and the least, when one category alone has it; the wrong options are the
    // categories nearest to it in value.
    const auto uc = [&](SoruTuru tur, const Kalip& cumle, bool en_buyuk) {
        if (n < 2)
            return;
        std::size_t secilen = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (en_buyuk ? v.degerler[i] > v.degerler[secilen] : v.degerler[i] < v.degerler[secilen])
                secilen = i;
        if (std::count(v.degerler.begin(), v.degerler.end(), v.degerler[secilen]) > 1 || !v.adlanir[secilen])
            return;
        std::vector<std::tuple<Kesir, int, QString>> yanlis;
        for (std::size_t i = 0; i < n; ++i)
            if (i != secilen && v.adlanir[i])
                yanlis.emplace_back(mutlak(v.degerler[i] - v.degerler[secilen]), int(i), ad(i));
        sonuc.push_back({tur, {}, v.cumle(cumle), ad(secilen), metinsel(yanlis)});
    };
    ekle([&] { uc(SoruTuru::en_buyuk, kalip::en_buyuk, true); });
    ekle([&] { uc(SoruTuru::en_kucuk, kalip::en_kucuk, false); });

    Kesir toplam = 0;
    bool toplam_var = true;
    try {
        for (const Kesir& d : v.degerler)
            toplam = toplam + d;
    } catch (const KesirTasmasi&) {
        toplam_var = false;
    }
    if (toplam_var && n >= 2)
        sonuc.push_back({SoruTuru::toplam, {}, v.cumle(kalip::toplam), sayi_metni(toplam), sayisal(toplam, adim, sifir)});

    if (v.sinif >= 2) {
        ekle([&] {
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = i + 1; j < n; ++j) {
                    if (!ikisi_adlanir(i, j) || v.degerler[i] == v.degerler[j])
                        continue;
                    const bool once_i = v.degerler[i] > v.degerler[j];
                    const std::size_t b = once_i ? i : j;
                    const std::size_t k = once_i ? j : i;
                    const Kesir fark = v.degerler[b] - v.degerler[k];
                    sonuc.push_back({SoruTuru::fark, {int(b), int(k)},
                                     v.cumle(kalip::fark, {{"kategori", ad(b)}, {"kategori2", ad(k)}}),
                                     sayi_metni(fark), sayisal(fark, adim, adim)});
                }
        });
        ekle([&] {
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = i + 1; j < n; ++j) {
                    if (!ikisi_adlanir(i, j))
                        continue;
                    const Kesir iki = v.degerler[i] + v.degerler[j];
                    sonuc.push_back({SoruTuru::iki_toplam, {int(i), int(j)},
                                     v.cumle(kalip::iki_toplam, {{"kategori", ad(i)}, {"kategori2", ad(j)}}),
                                     sayi_metni(iki), sayisal(iki, adim, sifir)});
                }
        });
    }

    if (v.sinif >= 3) {
        // Ordering, when every category is named and no two values are equal; a long list is no
        // question for a worksheet line. The wrong orders swap two neighbours.
        constexpr std::size_t en_cok_siralanan = 10;
        const std::set<Kesir> farkli(v.degerler.begin(), v.degerler.end());
        const bool hepsi_adlanir = std::all_of(v.adlanir.begin(), v.adlanir.end(), [](bool b) { return b; });
        if (n >= 3 && n <= en_cok_siralanan && farkli.size() == n && hepsi_adlanir) {
            std::vector<std::size_t> sira(n);
            for (std::size_t i = 0; i < n; ++i)
                sira[i] = i;
            std::sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return v.degerler[a] > v.degerler[b]; });
            const auto yaz = [&](const std::vector<std::size_t>& s) {
                QStringList l;
                for (std::size_t i : s)
                    l << ad(i);
                return l.join(kalip::liste_ayiraci);
            };
            // Either direction is the one ordering question.
            const bool kucukten = v.kucukten_buyuge;
            if (kucukten)
                std::reverse(sira.begin(), sira.end());
            std::vector<std::tuple<Kesir, int, QString>> yanlis;
            for (std::size_t i = 0; i + 1 < n; ++i) {
                std::vector<std::size_t> s = sira;
                std::swap(s[i], s[i + 1]);
                yanlis.emplace_back(Kesir(0), int(i), yaz(s));
            }
            sonuc.push_back({SoruTuru::siralama, {}, v.cumle(kucukten ? kalip::siralama_kucukten : kalip::siralama_buyukten),
                             yaz(sira), metinsel(yanlis)});
        }

        // How many are above a value of the data: every value but the largest.
        for (const Kesir& esik : farkli) {
            if (esik == *farkli.rbegin())
                break;
            const auto ustunde = std::count_if(v.degerler.begin(), v.degerler.end(), [&](const Kesir& d) { return d > esik; });
            sonuc.push_back({SoruTuru::esik_ustu, {},
                             v.cumle(kalip::esik_ustu, {{"sayi_den", ekli(sayi_metni(esik), Ek::ayrilma)}}),
                             sayi_metni(ustunde), sayisal(ustunde, 1, 0, Kesir(std::int64_t(n)))});
        }
    }

    if (resimli(v.tur) && v.oran) {
        const QString resim = tur_bilgisi(v.tur).resimler == ResimDuzeni::ortak ? QStringLiteral("şekil")
                                                                                  : QStringLiteral("resim");
        const Kesir oran = *v.oran;
        ekle([&] {
            sonuc.push_back({SoruTuru::resim_degeri, {}, doldur(kalip::resim_degeri, {{"resim", resim}}),
                             sayi_metni(oran), sayisal(oran, ortak_adim({oran, 1}), ortak_adim({oran, 1}))});
        });
        // The graph draws whole pictures only: asked where the value is a whole multiple.
        ekle([&] {
            for (std::size_t i = 0; i < n; ++i) {
                const Kesir adet = v.degerler[i] / oran;
                if (v.adlanir[i] && adet.tam_mi() && adet > 0)
                    sonuc.push_back({SoruTuru::resim_sayisi, {int(i)},
                                     doldur(kalip::resim_sayisi, {{"kategori", ad(i)}, {"resim", resim}}),
                                     sayi_metni(adet), sayisal(adet, 1, 1)});
            }
        });
    }

    const bool paylar_var = toplam_var && negatif_yok && toplam > 0;
    if (v.sinif >= 5 && paylar_var) {
        ekle([&] {
            for (std::size_t i = 0; i < n; ++i) {
                if (!v.adlanir[i] || v.degerler[i] == 0 || v.degerler[i] == toplam)
                    continue;
                const Kesir pay = v.degerler[i] / toplam;
                sonuc.push_back({SoruTuru::kesir_payi, {int(i)},
                                 v.cumle(kalip::kesir_payi, {{"kategori", ad(i)}, {"deger_adi", v.deger_adi}}),
                                 kesir_yazisi(pay),
                                 sayisal(pay, Kesir::bol(1, pay.payda()), Kesir::bol(1, pay.payda()), Kesir(1) - Kesir::bol(1, pay.payda()), kesir_yazisi)});
            }
        });
    }
    if (v.sinif >= 5 && paylar_var && v.tur == GrafikTuru::daire) {
        // The chart's own rounding of its labels; asked where it is the nearest whole number, so
        // that the sentence's "nearest" and the picture agree, and never for a label of "<1".
        const auto dilim = [&](SoruTuru tur, const QString& sablon, int butun, std::function<QString(const Kesir&)> yaz) {
            const std::vector<int> etiketler = en_buyuk_kalanla_yuvarla(v.yazilan, butun);
            for (std::size_t i = 0; i < n; ++i) {
                if (!v.adlanir[i] || v.degerler[i] == 0 || v.degerler[i] == toplam)
                    continue;
                const Kesir kesin = v.degerler[i] / toplam * butun;
                const Kesir yarim_ustu = kesin + Kesir::bol(1, 2);
                const Kesir en_yakin = yarim_ustu.pay() / yarim_ustu.payda();
                const Kesir etiket = etiketler[i];
                if (etiket != en_yakin || etiket < 1)
                    continue;
                const QString cumle = doldur(sablon, {{"kategori", ad(i)}}) + (kesin.tam_mi() ? QString() : kalip::yuvarlama_notu);
                sonuc.push_back({tur, {int(i)}, cumle, yaz(etiket), sayisal(etiket, 1, 1, butun - 1, yaz)});
            }
        };
        ekle([&] { dilim(SoruTuru::yuzde, kalip::yuzde, 100, yuzde_yazisi); });
        ekle([&] { dilim(SoruTuru::merkez_acisi, kalip::merkez_acisi, 360, derece_yazisi); });
    }

    std::vector<Kesir> sirali = v.degerler;
    std::sort(sirali.begin(), sirali.end());
    if (v.sinif >= 6 && n >= 2) {
        if (toplam_var) {
            ekle([&] {
                const Kesir ortalama = toplam / Kesir(std::int64_t(n));
                const Kesir secenek = sonlu_ondalik(ortalama) ? ortalama : iki_basamaga_yuvarla(ortalama);
                sonuc.push_back({SoruTuru::ortalama, {}, v.cumle(kalip::ortalama), sayi_metni(ortalama),
                                 sayisal(secenek, 1, negatif_yok ? std::optional<Kesir>(0) : std::nullopt)});
            });
        }
        ekle([&] {
            const Kesir aciklik = sirali.back() - sirali.front();
            if (aciklik > 0)
                sonuc.push_back({SoruTuru::aciklik, {}, v.cumle(kalip::aciklik), sayi_metni(aciklik), sayisal(aciklik, adim, adim)});
        });
    }
    if (v.sinif >= 7 && n >= 2) {
        ekle([&] {
            const Kesir ortanca = n % 2 == 1 ? sirali[n / 2] : (sirali[n / 2 - 1] + sirali[n / 2]) / 2;
            const Kesir o_adim = ortak_adim({adim, ortanca});
            sonuc.push_back({SoruTuru::ortanca, {}, v.cumle(kalip::ortanca), sayi_metni(ortanca), sayisal(ortanca, o_adim, sifir)});
        });
        // The values seen most often, when they are seen more often than some other; none when
        // every value is seen as often.
        ekle([&] {
            std::map<Kesir, int> sayilar;
            for (const Kesir& d : v.degerler)
                ++sayilar[d];
            int en_cok = 0;
            int en_az = int(n);
            for (const auto& [d, s] : sayilar) {
                en_cok = std::max(en_cok, s);
                en_az = std::min(en_az, s);
            }
            std::vector<Kesir> tepeler;
            for (const auto& [d, s] : sayilar)
                if (s == en_cok && en_cok > en_az)
                    tepeler.push_back(d);
            QStringList yazilar;
            for (const Kesir& d : tepeler)
                yazilar << sayi_metni(d);
            QString cevap = tepeler.empty() ? kalip::tepe_yok : yazilar.last();
            if (tepeler.size() > 1)
                cevap = yazilar.mid(0, yazilar.size() - 1).join(kalip::liste_ayiraci) + kalip::ve + yazilar.last();
            // The wrong options: "yok" and the values that are no mode, nearest the first mode
            // (or the middle value when there is none).
            const Kesir merkez = tepeler.empty() ? sirali[n / 2] : tepeler.front();
            std::vector<std::tuple<Kesir, int, QString>> yanlis;
            int yer = 1;
            for (const auto& [d, s] : sayilar) {
                if (!(s == en_cok && en_cok > en_az))
                    yanlis.emplace_back(mutlak(d - merkez), yer, sayi_metni(d));
                ++yer;
            }
            if (!tepeler.empty())
                yanlis.emplace_back(Kesir(-1), 0, kalip::tepe_yok);
            sonuc.push_back({SoruTuru::tepe_degeri, {}, v.cumle(kalip::tepe_degeri), cevap, metinsel(yanlis)});
        });
    }

    if (v.tur == GrafikTuru::cizgi && n >= 3) {
        // The largest rise or fall between neighbours, when one pair alone has it.
        const auto degisim = [&](SoruTuru tur, const Kalip& sablon, int yon) {
            std::vector<Kesir> farklar;
            for (std::size_t i = 0; i + 1 < n; ++i)
                farklar.push_back((v.degerler[i + 1] - v.degerler[i]) * yon);
            const Kesir en = *std::max_element(farklar.begin(), farklar.end());
            if (!(en > 0) || std::count(farklar.begin(), farklar.end(), en) > 1)
                return;
            const std::size_t i = std::size_t(std::find(farklar.begin(), farklar.end(), en) - farklar.begin());
            if (!ikisi_adlanir(i, i + 1))
                return;
            const auto cift = [&](std::size_t k) { return doldur(kalip::komsular, {{"kategori", ad(k)}, {"kategori2", ad(k + 1)}}); };
            std::vector<std::tuple<Kesir, int, QString>> yanlis;
            for (std::size_t k = 0; k + 1 < n; ++k)
                if (k != i && ikisi_adlanir(k, k + 1))
                    yanlis.emplace_back(en - farklar[k], int(k), cift(k));
            sonuc.push_back({tur, {int(i), int(i + 1)}, v.cumle(sablon, {{"deger_adi", v.deger_adi}}), cift(i), metinsel(yanlis)});
        };
        ekle([&] { degisim(SoruTuru::en_cok_artis, kalip::en_cok_artis, 1); });
        ekle([&] { degisim(SoruTuru::en_cok_azalis, kalip::en_cok_azalis, -1); });
    }
    return sonuc;
}

// The questions comparing `gruplar` (two or three groups of the same categories), each group
// named by its `grup`, which is empty where another group has the same name.
std::vector<Aday> karsilastirmalar(const std::vector<Veri>& gruplar)
{
    std::vector<Aday> sonuc;
    const auto ekle = [&](const std::function<void()>& ekleyici) {
        try {
            ekleyici();
        } catch (const KesirTasmasi&) {
        }
    };
    const Veri& ilk = gruplar.front();
    const std::size_t n = ilk.n();

    // The group whose total is largest, when it alone has it.
    ekle([&] {
        std::vector<Kesir> toplamlar;
        for (const Veri& v : gruplar) {
            Kesir t = 0;
            for (const Kesir& d : v.degerler)
                t = t + d;
            toplamlar.push_back(t);
        }
        const auto en = std::max_element(toplamlar.begin(), toplamlar.end());
        const Veri& buyuk = gruplar[std::size_t(en - toplamlar.begin())];
        if (std::count(toplamlar.begin(), toplamlar.end(), *en) > 1 || buyuk.grup.isEmpty())
            return;
        std::vector<std::tuple<Kesir, int, QString>> yanlis;
        for (std::size_t g = 0; g < gruplar.size(); ++g)
            if (&gruplar[g] != &buyuk && !gruplar[g].grup.isEmpty())
                yanlis.emplace_back(*en - toplamlar[g], int(g), gruplar[g].grup);
        sonuc.push_back({SoruTuru::grup_toplami, {},
                         gruplar.size() == 2 ? kalip::grup_toplami_ikili : kalip::grup_toplami_uclu, buyuk.grup,
                         metinsel(yanlis)});
    });

    // For each two groups, the category where they differ most, when one category alone has it;
    // the wrong options are the categories whose difference is nearest to it.
    for (std::size_t g = 0; g < gruplar.size(); ++g)
        for (std::size_t h = g + 1; h < gruplar.size(); ++h)
            ekle([&] {
                if (n < 2 || gruplar[g].grup.isEmpty() || gruplar[h].grup.isEmpty())
                    return;
                std::vector<Kesir> farklar;
                for (std::size_t i = 0; i < n; ++i)
                    farklar.push_back(mutlak(gruplar[g].degerler[i] - gruplar[h].degerler[i]));
                const auto en = std::max_element(farklar.begin(), farklar.end());
                const std::size_t i = std::size_t(en - farklar.begin());
                if (!(*en > 0) || std::count(farklar.begin(), farklar.end(), *en) > 1 || !ilk.adlanir[i])
                    return;
                std::vector<std::tuple<Kesir, int, QString>> yanlis;
                for (std::size_t k = 0; k < n; ++k)
                    if (k != i && ilk.adlanir[k])
                        yanlis.emplace_back(*en - farklar[k], int(k), ilk.adlar[qsizetype(k)]);
                sonuc.push_back({SoruTuru::en_cok_fark, {},
                                 doldur(kalip::en_cok_fark, {{"grup", gruplar[g].grup}, {"grup2", gruplar[h].grup}}),
                                 ilk.adlar[qsizetype(i)], metinsel(yanlis)});
            });
    return sonuc;
}

// Chooses up to `sayi` of `adaylar`: a type other than the last while there is one, then (with
// several groups) a group other than the last question's, then a question naming no category
// asked before while there is one, then a type asked least so far; among those a type and a
// question of it by the seed.
std::vector<std::size_t> sec(const std::vector<Aday>& adaylar, int sayi, Rastgele& rastgele)
{
    std::vector<std::size_t> kalan(adaylar.size());
    for (std::size_t i = 0; i < kalan.size(); ++i)
        kalan[i] = i;
    std::vector<std::size_t> secilen;
    std::set<int> sorulan_kategoriler;
    std::map<SoruTuru, int> tur_sayisi;
    std::optional<SoruTuru> son_tur;
    std::optional<int> son_grup;
    const auto suz = [](std::vector<std::size_t>& havuz, const std::function<bool(std::size_t)>& uygun) {
        std::vector<std::size_t> uyanlar;
        std::copy_if(havuz.begin(), havuz.end(), std::back_inserter(uyanlar), uygun);
        if (!uyanlar.empty())
            havuz = uyanlar;
    };
    while (int(secilen.size()) < sayi && !kalan.empty()) {
        std::vector<std::size_t> havuz = kalan;
        suz(havuz, [&](std::size_t a) { return adaylar[a].tur != son_tur; });
        suz(havuz, [&](std::size_t a) { return adaylar[a].grup != son_grup; });
        suz(havuz, [&](std::size_t a) {
            return std::none_of(adaylar[a].kategoriler.begin(), adaylar[a].kategoriler.end(),
                                [&](int k) { return sorulan_kategoriler.count(k) > 0; });
        });
        int en_az = sayi;
        for (std::size_t a : havuz)
            en_az = std::min(en_az, tur_sayisi[adaylar[a].tur]);
        suz(havuz, [&](std::size_t a) { return tur_sayisi[adaylar[a].tur] == en_az; });
        std::vector<SoruTuru> turler;
        for (std::size_t a : havuz)
            if (std::find(turler.begin(), turler.end(), adaylar[a].tur) == turler.end())
                turler.push_back(adaylar[a].tur);
        const SoruTuru tur = turler[rastgele.sec(turler.size())];
        suz(havuz, [&](std::size_t a) { return adaylar[a].tur == tur; });
        const std::size_t a = havuz[rastgele.sec(havuz.size())];
        secilen.push_back(a);
        kalan.erase(std::find(kalan.begin(), kalan.end(), a));
        sorulan_kategoriler.insert(adaylar[a].kategoriler.begin(), adaylar[a].kategoriler.end());
        ++tur_sayisi[tur];
        son_tur = tur;
        son_grup = adaylar[a].grup;
    }
    return secilen;
}

} // namespace

SoruIstegi soru_istegi(GrafikTuru tur, const GrafikVerileri& veriler)
{
    SoruIstegi istek;
    istek.tur = tur;
    istek.kategoriler = virgul_bol(veriler.value(anahtar::kategoriler));
    istek.degerler = virgul_bol(veriler.value(anahtar::degerler));
    if (tur_bilgisi(tur).gruplar && grup_sayisi(veriler) > 1) {
        istek.grup_adlari = grup_adlari(veriler);
        for (int g = 1; g < grup_sayisi(veriler); ++g)
            istek.sonraki_degerler.push_back(virgul_bol(veriler.value(degerler_anahtari(g))));
    }
    istek.x_label = veriler.value(anahtar::x_label);
    istek.y_label = veriler.value(anahtar::y_label);
    istek.oran = veriler.value(anahtar::oran);
    return istek;
}

namespace {

// Every distinct question of `istek` in its form, in a fixed order: those of each group in turn,
// then the comparisons.
std::vector<Aday> tum_adaylar(const SoruIstegi& istek)
{
    std::vector<QStringList> metinler{istek.degerler};
    if (tur_bilgisi(istek.tur).gruplar)
        for (std::size_t g = 0; g < istek.sonraki_degerler.size() && g + 1 < std::size_t(en_cok_grup); ++g)
            metinler.push_back(istek.sonraki_degerler[g]);
    for (const QStringList& m : metinler)
        if (m.size() != istek.kategoriler.size())
            return {};
    Veri temel{istek.tur, std::clamp(istek.sinif, 1, 8), {}, {}, {}, {}, {}, {}, istek.tohum % 2 == 1, {}};
    for (const QString& ad : istek.kategoriler)
        temel.adlar << kirp(ad);
    for (qsizetype i = 0; i < temel.adlar.size(); ++i)
        temel.adlanir.push_back(!temel.adlar[i].isEmpty() && temel.adlar.count(temel.adlar[i]) == 1);
    const QString y = kirp(istek.y_label);
    temel.deger_adi = y.isEmpty() ? QStringLiteral("değer") : cumle_ici_baslik(y);
    if (resimli(istek.tur)) {
        try {
            temel.oran = kesin_sayi_oku(istek.oran);
            if (temel.oran && !(*temel.oran > 0))
                temel.oran.reset();
        } catch (const Hata&) {
        }
    }
    QStringList adlar;
    for (int g = 0; g < int(metinler.size()); ++g) {
        const QString ad = kirp(istek.grup_adlari.value(g));
        adlar << (ad.isEmpty() ? varsayilan_grup_adi(g) : ad);
    }
    std::vector<Veri> gruplar;
    for (std::size_t g = 0; g < metinler.size(); ++g) {
        Veri v = temel;
        for (const QString& metin : metinler[g]) {
            const std::optional<Kesir> deger = kesin_sayi_oku(metin);
            if (!deger)
                return {};
            v.degerler.push_back(*deger);
            v.yazilan.push_back(sayi_oku(metin));
        }
        const QString& ad = adlar[qsizetype(g)];
        if (metinler.size() > 1 && adlar.count(ad) == 1)
            v.grup = ad;
        gruplar.push_back(std::move(v));
    }

    std::vector<Aday> tum;
    if (gruplar.size() == 1) {
        tum = adaylar(gruplar.front());
    } else {
        // A group that shares its name with another cannot be told apart in a sentence.
        for (std::size_t g = 0; g < gruplar.size(); ++g) {
            if (gruplar[g].grup.isEmpty())
                continue;
            for (Aday& aday : adaylar(gruplar[g])) {
                aday.grup = int(g);
                tum.push_back(std::move(aday));
            }
        }
        if (temel.sinif >= 6) {
            std::vector<Aday> karsilastirma = karsilastirmalar(gruplar);
            std::move(karsilastirma.begin(), karsilastirma.end(), std::back_inserter(tum));
        }
    }
    if (istek.bicim == SoruBicimi::coktan_secmeli)
        std::erase_if(tum, [](const Aday& a) { return !secenekler(a, nullptr); });
    return tum;
}

Soru soru_of(const Aday& aday)
{
    Soru soru;
    soru.tur = aday.tur;
    soru.cumle = aday.cumle;
    soru.cevap = aday.cevap;
    return soru;
}

} // namespace

SoruListesi sorulari_uret(const SoruIstegi& istek)
{
    const std::vector<Aday> tum = tum_adaylar(istek);
    SoruListesi liste;
    liste.veriden_cikan = int(tum.size());
    Rastgele rastgele(istek.tohum);
    for (std::size_t a : sec(tum, std::clamp(istek.soru_sayisi, 0, en_cok_soru), rastgele)) {
        Soru soru = soru_of(tum[a]);
        if (istek.bicim == SoruBicimi::coktan_secmeli) {
            const auto s = secenekler(tum[a], &rastgele);
            soru.secenekler = s->first;
            soru.dogru = s->second;
        }
        liste.sorular.push_back(soru);
    }
    return liste;
}

std::vector<Soru> veriden_cikan_sorular(const SoruIstegi& istek)
{
    std::vector<Soru> sorular;
    for (const Aday& aday : tum_adaylar(istek))
        sorular.push_back(soru_of(aday));
    return sorular;
}

QString secenek_harfi(int sira) { return QChar(u'A' + sira) + QStringLiteral(")"); }

QString veriden_cikan_metni(int sayi) { return doldur(kalip::veriden_cikan, {{"sayi", QString::number(sayi)}}); }
