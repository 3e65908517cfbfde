#include "turkce.h"

#include "metin.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr int en_cok_rakam = 18; // decimal digits an int64 always holds

std::int64_t on_uzeri(int us)
{
    std::int64_t sonuc = 1;
    for (int i = 0; i < us; ++i)
        sonuc *= 10;
    return sonuc;
}

bool rakam(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The digits of a whole number above 0 grouped by points from five digits up.
QString gruplu(const QString& rakamlar)
{
    if (rakamlar.size() < 5)
        return rakamlar;
    QString sonuc;
    for (qsizetype i = 0; i < rakamlar.size(); ++i) {
        if (i > 0 && (rakamlar.size() - i) % 3 == 0)
            sonuc += QLatin1Char('.');
        sonuc += rakamlar[i];
    }
    return sonuc;
}

// How a number's last word is read, by the positions of its last digit that is not 0.
constexpr std::array<const char16_t*, 10> birler{u"sıfır", u"bir", u"iki", u"üç", u"dört",
                                                 u"beş", u"altı", u"yedi", u"sekiz", u"dokuz"};
constexpr std::array<const char16_t*, 10> onlar{u"", u"on", u"yirmi", u"otuz", u"kırk",
                                                u"elli", u"altmış", u"yetmiş", u"seksen", u"doksan"};
// The word of each group of three digits above the first: 10^3, 10^6, ...
constexpr std::array<const char16_t*, 8> gruplar{u"bin", u"milyon", u"milyar", u"trilyon",
                                                 u"katrilyon", u"kentilyon", u"seksilyon", u"septilyon"};

QString tam_sayinin_son_sozcugu(const QString& rakamlar)
{
    for (qsizetype yer = 0; yer < rakamlar.size(); ++yer) {
        const int r = rakamlar[rakamlar.size() - 1 - yer].unicode() - u'0';
        if (r == 0)
            continue;
        if (yer >= 3)
            return QString::fromUtf16(gruplar[std::min<std::size_t>(std::size_t(yer / 3 - 1), gruplar.size() - 1)]);
        if (yer == 2)
            return QStringLiteral("yüz");
        return QString::fromUtf16(yer == 1 ? onlar[std::size_t(r)] : birler[std::size_t(r)]);
    }
    return QString::fromUtf16(birler[0]);
}

// The endings by the last vowel's row (front e, i, ö, ü or back a, ı, o, u) and, for the
// four-way endings, its rounding; by whether the word ends in a vowel (a buffer letter) or in a
// voiceless consonant (d becomes t).
struct Sozcuk {
    bool on_unlu = false;   // e, i, ö, ü
    bool yuvarlak = false;  // o, ö, u, ü
    bool unluyle_biter = false;
    bool sert_sessizle_biter = false; // ç, f, h, k, p, s, ş, t
};

Sozcuk sozcuk_bilgisi(const QString& sozcuk)
{
    Sozcuk s;
    for (qsizetype i = sozcuk.size() - 1; i >= 0; --i) {
        const QChar c = sozcuk[i];
        if (QStringView(u"aıoueiöü").contains(c)) {
            s.on_unlu = QStringView(u"eiöü").contains(c);
            s.yuvarlak = QStringView(u"oöuü").contains(c);
            break;
        }
    }
    const QChar son = sozcuk.back();
    s.unluyle_biter = QStringView(u"aıoueiöü").contains(son);
    s.sert_sessizle_biter = QStringView(u"çfhkpsşt").contains(son);
    return s;
}

QString ek_metni(const Sozcuk& s, Ek ek)
{
    const QString iki_yonlu = s.on_unlu ? QStringLiteral("e") : QStringLiteral("a");
    const QString dort_yonlu = s.on_unlu ? (s.yuvarlak ? QStringLiteral("ü") : QStringLiteral("i"))
                                         : (s.yuvarlak ? QStringLiteral("u") : QStringLiteral("ı"));
    const QString d = s.sert_sessizle_biter ? QStringLiteral("t") : QStringLiteral("d");
    switch (ek) {
    case Ek::ayrilma:
        return d + iki_yonlu + QStringLiteral("n");
    case Ek::bulunma:
        return d + iki_yonlu;
    case Ek::yonelme:
        return (s.unluyle_biter ? QStringLiteral("y") : QString()) + iki_yonlu;
    case Ek::belirtme:
        return (s.unluyle_biter ? QStringLiteral("y") : QString()) + dort_yonlu;
    case Ek::ilgi:
        return (s.unluyle_biter ? QStringLiteral("n") : QString()) + dort_yonlu + QStringLiteral("n");
    }
    return {};
}

} // namespace

std::optional<Kesir> kesin_sayi_oku(const QString& metin)
{
    sayi_oku(metin); // refuses what is no number, in its own words
    const QString t = kirp(metin);
    qsizetype i = 0;
    bool eksi = false;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))
        eksi = t[i++] == QLatin1Char('-');
    QString rakamlar;
    int kesir_rakami = 0;
    bool noktadan_sonra = false;
    for (; i < t.size() && (rakam(t[i]) || t[i] == QLatin1Char('.')); ++i) {
        if (t[i] == QLatin1Char('.')) {
            noktadan_sonra = true;
            continue;
        }
        rakamlar += t[i];
        kesir_rakami += noktadan_sonra ? 1 : 0;
    }
    long long us = 0;
    if (i < t.size()) {
        const QString us_metni = t.mid(i + 1);
        bool tamam = false;
        us = us_metni.toLongLong(&tamam);
        if (!tamam) // an exponent too long for any number that fits
            return std::nullopt;
    }
    while (rakamlar.startsWith(QLatin1Char('0')))
        rakamlar.remove(0, 1);
    if (rakamlar.isEmpty())
        return Kesir(0);
    us -= kesir_rakami;
    while (rakamlar.endsWith(QLatin1Char('0'))) {
        rakamlar.chop(1);
        ++us;
    }
    if (rakamlar.size() > en_cok_rakam || us > en_cok_rakam || us < -en_cok_rakam
        || rakamlar.size() + us > en_cok_rakam)
        return std::nullopt;
    const std::int64_t govde = rakamlar.toLongLong();
    const Kesir sonuc = us >= 0 ? Kesir(govde * on_uzeri(int(us))) : Kesir::bol(govde, on_uzeri(int(-us)));
    return eksi ? -sonuc : sonuc;
}

bool sonlu_ondalik(const Kesir& sayi)
{
    std::int64_t payda = sayi.payda();
    while (payda % 2 == 0)
        payda /= 2;
    while (payda % 5 == 0)
        payda /= 5;
    return payda == 1;
}

Kesir iki_basamaga_yuvarla(const Kesir& sayi)
{
    const Kesir yuzlu = sayi * 100;
    const bool eksi = yuzlu.pay() < 0;
    const std::int64_t mutlak = eksi ? -yuzlu.pay() : yuzlu.pay();
    std::int64_t tam = mutlak / yuzlu.payda();
    if (2 * (mutlak % yuzlu.payda()) >= yuzlu.payda())
        ++tam;
    return Kesir::bol(eksi ? -tam : tam, 100);
}

QString sayi_metni(const Kesir& sayi)
{
    if (!sonlu_ondalik(sayi))
        return QStringLiteral("yaklaşık ") + sayi_metni(iki_basamaga_yuvarla(sayi));
    // As many decimals as the denominator needs: 10^k is a multiple of a denominator 2^a 5^b
    // from k = max(a, b).
    int basamak = 0;
    while (on_uzeri(basamak) % sayi.payda() != 0)
        ++basamak;
    const Kesir olcekli = sayi * on_uzeri(basamak);
    const bool eksi = olcekli.pay() < 0;
    QString rakamlar = QString::number(eksi ? -olcekli.pay() : olcekli.pay());
    if (rakamlar.size() <= basamak)
        rakamlar.prepend(QString(basamak - rakamlar.size() + 1, QLatin1Char('0')));
    const QString tam = rakamlar.left(rakamlar.size() - basamak);
    const QString kesir = rakamlar.right(basamak);
    return (eksi ? QStringLiteral("-") : QString()) + gruplu(tam)
           + (basamak > 0 ? QStringLiteral(",") + kesir : QString());
}

QString okunusun_son_sozcugu(const QString& yazilmis)
{
    // The number is the last run of digits, points and commas; a point groups digits, a comma
    // begins the decimals, which are read as a whole number after "virgül".
    qsizetype son = yazilmis.size();
    while (son > 0 && !rakam(yazilmis[son - 1]))
        --son;
    qsizetype bas = son;
    while (bas > 0 && (rakam(yazilmis[bas - 1]) || yazilmis[bas - 1] == QLatin1Char('.') || yazilmis[bas - 1] == QLatin1Char(',')))
        --bas;
    const QStringList parcalar = yazilmis.mid(bas, son - bas).remove(QLatin1Char('.')).split(QLatin1Char(','));
    const auto sifirdan_baska = [](const QString& r) {
        return std::any_of(r.begin(), r.end(), [](QChar c) { return c != QLatin1Char('0'); });
    };
    if (parcalar.size() > 1 && sifirdan_baska(parcalar[1]))
        return tam_sayinin_son_sozcugu(parcalar[1]);
    return tam_sayinin_son_sozcugu(parcalar[0]);
}

QString ekli(const QString& yazilmis, Ek ek)
{
    return yazilmis + QLatin1Char('\'') + ek_metni(sozcuk_bilgisi(okunusun_son_sozcugu(yazilmis)), ek);
}

QString cumle_ici_baslik(const QString& baslik)
{
    QString sonuc;
    const QStringList sozcukler = baslik.split(QLatin1Char(' '));
    for (qsizetype k = 0; k < sozcukler.size(); ++k) {
        const QString& sozcuk = sozcukler[k];
        bool kucuk_harf_var = false;
        bool harf_var = false;
        for (const QChar c : sozcuk) {
            harf_var = harf_var || c.isLetter();
            kucuk_harf_var = kucuk_harf_var || c.isLower();
        }
        QString yeni = sozcuk;
        if (!harf_var || kucuk_harf_var) {
            // The dotted and dotless I are Turkish letters of their own; the rest lower as anywhere.
            yeni.replace(QChar(u'I'), QChar(u'ı')).replace(QChar(u'İ'), QChar(u'i'));
            yeni = yeni.toLower();
        }
        sonuc += (k > 0 ? QStringLiteral(" ") : QString()) + yeni;
    }
    return sonuc;
}
