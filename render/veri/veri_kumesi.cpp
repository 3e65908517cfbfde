#include "veri_kumesi.h"

#include "hata.h"
#include "metin.h"
#include "sayim.h"

#include <map>

namespace {

// sayi_oku refuses infinity, not-a-number and numbers beyond a double, so every value read
// here can be truncated.
std::vector<double> degerleri_oku(const QStringList& ogeler)
{
    std::vector<double> degerler;
    degerler.reserve(std::size_t(ogeler.size()));
    for (qsizetype i = 0; i < ogeler.size(); ++i) {
        try {
            degerler.push_back(sayi_oku(ogeler[i]));
        } catch (const Hata& e) {
            throw e.onune_ekle(QStringLiteral("%1. değer okunamadı: ").arg(i + 1));
        }
    }
    return degerler;
}

// The values of a group, checked against the categories as the first group's are.
std::vector<double> grup_degerlerini_oku(const QString& metin, qsizetype kategori_sayisi)
{
    std::vector<double> degerler = degerleri_oku(virgul_bol(metin));
    if (std::size_t(kategori_sayisi) != degerler.size())
        throw Hata(HataTuru::deger, QStringLiteral("%1 kategori var ama %2 değer var: her kategoriye bir değer yazın.")
                       .arg(kategori_sayisi)
                       .arg(degerler.size()));
    return degerler;
}

// A kind that shows one group would quietly leave the others out of the picture.
void gruplari_gosterir_mi_denetle(GrafikTuru tur, int gruplar)
{
    if (gruplar > 1 && !tur_bilgisi(tur).gruplar)
        throw Hata(HataTuru::grup, QStringLiteral("%1 tek bir veri grubu gösterir, ama verilerde %2 veri grubu var. Veri "
                                                  "gruplarını şu türler gösterebilir: %3. Bunlardan birini seçin ya da "
                                                  "\"📝 Verileri ve Görselleri Düzenle\" ile fazla grupları kaldırın.")
                                       .arg(tur_adi(tur))
                                       .arg(gruplar)
                                       .arg(gruplu_tur_adlari()));
}

// A picture stands for a positive number of units: 0 would divide by zero, and a negative
// ratio would quietly draw no pictures, or with a negative value some pictures for a negative
// amount.
double oran_oku(const QString& oran)
{
    const QString nasil_yazilir = QStringLiteral(
        "şeklin kaç birimi gösterdiğini 0'dan büyük bir sayı olarak yazın (örneğin 1, 2 ya da 0.5).");
    double oran_degeri = 0;
    try {
        oran_degeri = sayi_oku(oran);
    } catch (const Hata& e) {
        throw Hata(HataTuru::oran, QStringLiteral("Oran okunamadı: ") + e.mesaj());
    }
    if (oran_degeri == 0)
        throw Hata(HataTuru::oran, QStringLiteral("Oran 0 olamaz: her ") + nasil_yazilir);
    if (oran_degeri < 0)
        throw Hata(HataTuru::oran, QStringLiteral("Oran '%1' olamaz: bir şekil eksi sayıda birim gösteremez. Her %2")
                                       .arg(kirp(oran), nasil_yazilir));
    return oran_degeri;
}

// The picture of row `i`: for "Nesne Grafiği" item i of the comma list (item 0 when the list is
// shorter), for "Şekil Grafiği" always item 0, trimmed. Empty when it names nothing to open:
// the empty text, "Seçilmedi..." or a path at which nothing exists.
QString satir_resim_yolu(GrafikTuru tur, qsizetype i, const QStringList& yollar, ResimDeposu& resimler)
{
    const QString yol = kirp(tur_bilgisi(tur).resimler == ResimDuzeni::satir_basina && i < yollar.size() ? yollar[i] : yollar.front());
    return !yol.isEmpty() && yol != secilmedi && resimler.var_mi(yol) ? yol : QString();
}

// A picture graph in which no row that has pictures to draw has a picture to draw them with
// would come out as an empty table. Rows without a picture beside rows with one still draw.
// A count that cannot be made is left to the table, which names its row.
void resim_secildi_mi_denetle(const VeriKumesi& veri)
{
    bool resmi_eksik = false;
    for (std::size_t i = 0; i < veri.degerler.size(); ++i) {
        std::int64_t sayi = 0;
        try {
            sayi = sekil_sayisi(veri.degerler[i], veri.oran_degeri);
        } catch (const Hata&) {
            return;
        }
        if (sayi <= 0)
            continue;
        if (!veri.resim_yollari[qsizetype(i)].isEmpty())
            return;
        resmi_eksik = true;
    }
    const bool satir_basina = tur_bilgisi(veri.tur).resimler == ResimDuzeni::satir_basina;
    if (resmi_eksik)
        throw Hata(HataTuru::resim, QStringLiteral("%1 için resim seçilmedi ya da seçilen %2 artık yok: tabloda hiç şekil olmazdı. "
                                  "\"📝 Verileri ve Görselleri Düzenle\" ile %3 seçin.")
                       .arg(tur_adi(veri.tur),
                            satir_basina ? QStringLiteral("resimler") : QStringLiteral("resim"),
                            satir_basina ? QStringLiteral("kategorilerin resimlerini") : QStringLiteral("bir resim")));
}

} // namespace

VeriKumesi veri_kumesi_oku(GrafikTuru tur, const GrafikVerileri& veriler, std::shared_ptr<ResimDeposu> resimler)
{
    VeriKumesi veri;
    veri.tur = tur;
    veri.resimler = std::move(resimler);
    for (const QString& oge : virgul_bol(veriler.value(anahtar::kategoriler)))
        veri.kategoriler << kirp(oge);
    veri.degerler = grup_degerlerini_oku(veriler.value(anahtar::degerler), veri.kategoriler.size());
    const int gruplar = grup_sayisi(veriler);
    gruplari_gosterir_mi_denetle(tur, gruplar);
    veri.grup_adlari = grup_adlari(veriler);
    for (int g = 1; g < gruplar; ++g) {
        try {
            veri.sonraki_gruplar.push_back(grup_degerlerini_oku(veriler.value(degerler_anahtari(g)), veri.kategoriler.size()));
        } catch (const Hata& e) {
            throw e.onune_ekle(QStringLiteral("'%1' veri grubunda ").arg(veri.grup_adlari[g]));
        }
    }
    veri.baslik = veriler.value(anahtar::baslik);
    veri.x_label = veriler.value(anahtar::x_label);
    veri.y_label = veriler.value(anahtar::y_label);
    // Only the picture graphs read the ratio: the other kinds have no field in which to mend it.
    if (resimli(tur)) {
        veri.oran_degeri = oran_oku(veriler.value(anahtar::oran));
        const QStringList yollar = virgul_bol(veriler.value(anahtar::dosyalar));
        for (qsizetype i = 0; i < veri.kategoriler.size(); ++i)
            veri.resim_yollari << satir_resim_yolu(tur, i, yollar, *veri.resimler);
        resim_secildi_mi_denetle(veri);
        resimleri_ac(veri);
    }
    return veri;
}

void resimleri_ac(VeriKumesi& veri)
{
    // Rows that share a file share what opening it gave, a fault too, so that no file is read twice.
    std::map<QString, AcilanResim> acilanlar;
    veri.satir_resimleri.clear();
    for (const QString& yol : veri.resim_yollari) {
        const auto [yer, yeni] = acilanlar.try_emplace(yol);
        if (yeni && !yol.isEmpty()) {
            try {
                yer->second = AcilanResim(veri.resimler->ac(yol));
            } catch (const Hata& hata) {
                yer->second = AcilanResim(hata);
            }
        }
        veri.satir_resimleri.push_back(yer->second);
    }
}
