#include "grafik_komutu.h"

#include "hata.h"
#include "klasor.h"
#include "metin.h"
#include "resim_satiri.h"
#include "resmi_kaydet.h"
#include "sutun_grafigi.h"
#include "tablo.h"
#include "veritabani.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

void tur_denetle(const QString& secim)
{
    if (!grafik_turleri().contains(secim))
        throw Hata(QStringLiteral("'%1' bilinen bir grafik türü değil. Listeden şu türlerden birini seçin: %2.")
                       .arg(secim, grafik_turleri().join(QStringLiteral(", "))));
}

// A picture file enters the key by its size and modification time, so replacing a picture
// under the same name draws anew. Files that do not exist (the placeholder, the empty text)
// enter as null, keeping one entry per item.
QJsonArray resim_izleri(const QString& dosyalar)
{
    QJsonArray izler;
    for (const QString& oge : virgul_bol(dosyalar)) {
        const QString yol = kirp(oge);
        const QFileInfo resim(yol);
        if (yol.isEmpty() || !resim.exists()) {
            izler.append(QJsonValue());
            continue;
        }
        izler.append(QJsonArray{resim.size(), resim.lastModified().toMSecsSinceEpoch()});
    }
    return izler;
}

std::vector<double> degerleri_oku(const QStringList& ogeler)
{
    std::vector<double> degerler;
    degerler.reserve(std::size_t(ogeler.size()));
    for (qsizetype i = 0; i < ogeler.size(); ++i) {
        try {
            degerler.push_back(sayi_oku(ogeler[i]));
        } catch (const Hata& e) {
            throw Hata(QStringLiteral("%1. değer okunamadı: %2").arg(i + 1).arg(e.mesaj()));
        }
    }
    return degerler;
}

double oran_oku(const QString& oran)
{
    try {
        return sayi_oku(oran);
    } catch (const Hata& e) {
        throw Hata(QStringLiteral("Oran okunamadı: %1").arg(e.mesaj()));
    }
}

// A picture cannot stand for a negative number of units: the floor division would quietly draw
// no pictures, or with a negative value some pictures for a negative amount.
void resim_orani_denetle(double oran_degeri, const QString& oran)
{
    if (oran_degeri < 0)
        throw Hata(QStringLiteral("Oran '%1' olamaz: bir şekil eksi sayıda birim gösteremez. Her şeklin kaç birimi "
                                  "gösterdiğini 1 ya da daha büyük bir sayı olarak yazın.")
                       .arg(kirp(oran)));
}

// A picture graph in which no row that has pictures to draw has a picture to draw them with
// would come out as an empty table. Rows without a picture beside rows with one still draw.
// A count that cannot be made is left to the table, which names its row.
void resim_secildi_mi_denetle(const VeriKumesi& veri, const QString& dosyalar)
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
        if (resim_yolu_kullanilir(satir_resim_yolu(veri.secim, int(i), dosyalar)))
            return;
        resmi_eksik = true;
    }
    if (resmi_eksik)
        throw Hata(QStringLiteral("%1 için resim seçilmedi ya da seçilen %2 artık yok: tabloda hiç şekil olmazdı. "
                                  "\"📝 Verileri ve Görselleri Düzenle\" ile %3 seçin.")
                       .arg(veri.secim,
                            nesne_mi(veri.secim) ? QStringLiteral("resimler") : QStringLiteral("resim"),
                            nesne_mi(veri.secim) ? QStringLiteral("kategorilerin resimlerini")
                                                 : QStringLiteral("bir resim")));
}

// "Çıktılar/<kind>_<HH_MM_SS>.png"; a picture drawn in the same second, by this program or by
// another one in the same folder, takes the next free name with "_2", "_3", ...
QString dosya_adi(const QString& secim, const QString& zaman)
{
    return cikti_klasoru + QLatin1Char('/') + secim + QLatin1Char('_') + zaman + QStringLiteral(".png");
}

} // namespace

QString onbellek_anahtari(const QString& secim, const GrafikVerileri& veriler)
{
    const QJsonArray girdiler{
        secim,
        veriler.value(anahtar::baslik),
        veriler.value(anahtar::x_label),
        veriler.value(anahtar::y_label),
        veriler.value(anahtar::kategoriler),
        veriler.value(anahtar::degerler),
        veriler.value(anahtar::oran),
        veriler.value(anahtar::dosyalar),
        resim_izleri(veriler.value(anahtar::dosyalar)),
    };
    return QString::fromUtf8(QJsonDocument(girdiler).toJson(QJsonDocument::Compact));
}

Cizim turune_gore_ciz(const VeriKumesi& veri, const GrafikVerileri& veriler, CizimAraclari& araclar)
{
    if (veri.secim == tur::sutun)
        return sutun_grafigi_ciz(veri.kategoriler, veri.degerler, veri.baslik, veriler, araclar.rastgele);
    tur_denetle(veri.secim);
    return tablo_ciz(veri.secim, veri.kategoriler, veri.degerler, veri.baslik, veri.oran_degeri, veriler);
}

CizimSonucu grafik_olustur(const QString& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar)
{
    return grafik_olustur(secim, veriler, conn, araclar, turune_gore_ciz);
}

CizimSonucu grafik_olustur(const QString& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, const Cizici& cizici)
{
    tur_denetle(secim);
    const QString anahtar_metni = onbellek_anahtari(secim, veriler);
    const std::optional<QString> kayit = conn.grafik_kaydi_bul(anahtar_metni);
    if (kayit && !kayit->isEmpty() && QFileInfo::exists(*kayit))
        return {*kayit, true};

    VeriKumesi veri;
    veri.secim = secim;
    for (const QString& oge : virgul_bol(veriler.value(anahtar::kategoriler)))
        veri.kategoriler << kirp(oge);
    veri.degerler = degerleri_oku(virgul_bol(veriler.value(anahtar::degerler)));
    if (std::size_t(veri.kategoriler.size()) != veri.degerler.size())
        throw Hata(QStringLiteral("%1 kategori var ama %2 değer var: her kategoriye bir değer yazın.")
                       .arg(veri.kategoriler.size())
                       .arg(veri.degerler.size()));
    veri.baslik = veriler.value(anahtar::baslik);
    const QString zaman = araclar.saat().toString(QStringLiteral("HH_mm_ss"));
    // Only the picture graphs read the ratio: the other kinds have no field in which to mend it.
    if (resimli_tur(secim)) {
        veri.oran_degeri = oran_oku(veriler.value(anahtar::oran));
        resim_orani_denetle(veri.oran_degeri, veriler.value(anahtar::oran));
        resim_secildi_mi_denetle(veri, veriler.value(anahtar::dosyalar));
    }

    cikti_klasorunu_hazirla();
    const QString yol = resmi_kaydet(cizici(veri, veriler, araclar), dosya_adi(secim, zaman), araclar.sikistirici);
    try {
        conn.grafik_kaydi_ekle(anahtar_metni, yol);
    } catch (...) {
        // A picture no row points to would be drawn again next time anyway; leaving it would
        // only fill the folder with files the cache never serves.
        QFile::remove(yol);
        throw;
    }
    return {yol, false};
}
