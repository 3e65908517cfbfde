#include "grafik_komutu.h"

#include "degistirmeden_tasi.h"
#include "hata.h"
#include "klasor.h"
#include "metin.h"
#include "png_yazici.h"
#include "sutun_grafigi.h"
#include "tablo.h"
#include "veritabani.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// Ends the name of the pupil's page, before ".png".
const QString bos_kagit_eki = QStringLiteral("_boş");

GrafikTuru bilinen_tur(const QString& secim)
{
    if (const std::optional<GrafikTuru> tur = tur_bul(secim))
        return *tur;
    QStringList adlar;
    for (const GrafikTuru tur : grafik_turleri)
        adlar << tur_adi(tur);
    throw Hata(QStringLiteral("'%1' bilinen bir grafik türü değil. Listeden şu türlerden birini seçin: %2.")
                   .arg(secim, adlar.join(QStringLiteral(", "))));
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

// "Çıktılar/<kind>_<HH_MM_SS><ek>.png" for the first try, then with "_2", "_3", ... before `ek`.
QString dosya_adi(const QString& secim, const QString& zaman, int sira, const QString& ek)
{
    const QString kok = cikti_klasoru + QLatin1Char('/') + secim + QLatin1Char('_') + zaman;
    return (sira == 1 ? kok : kok + QLatin1Char('_') + QString::number(sira)) + ek + QStringLiteral(".png");
}

// A name in "Çıktılar" that no other render uses, not even one in another program at the same
// moment, and that no one takes for a picture: a program killed while it writes leaves at most
// a hidden ".yaziliyor" file, never half a picture under a picture's name.
QString gecici_ad(const QString& secim, const QString& zaman)
{
    return QStringLiteral("%1/.%2_%3.%4.yaziliyor")
        .arg(cikti_klasoru, secim, zaman)
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// Writes the picture under a temporary name, then gives the finished file the first free name.
// The name is taken in the same step that gives it, so two programs that render in the same
// second never share one: the later one takes the next number. Nothing is left behind when
// anything fails.
QString resmi_yaz(const Cizim& cizim, const QString& secim, const QString& zaman, const QString& ek)
{
    const QString gecici = gecici_ad(secim, zaman);
    try {
        try {
            png_yaz(cizim, gecici);
        } catch (const Hata& e) {
            // The teacher is told about the picture, not about its temporary name.
            QString mesaj = e.mesaj();
            mesaj.replace(QDir::toNativeSeparators(gecici), QDir::toNativeSeparators(dosya_adi(secim, zaman, 1, ek)));
            throw Hata(mesaj);
        }
        for (int sira = 1;; ++sira) {
            const QString yol = dosya_adi(secim, zaman, sira, ek);
            if (degistirmeden_tasi(gecici, yol))
                return yol;
        }
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
}

} // namespace

QString onbellek_anahtari(GrafikTuru tur, const GrafikVerileri& veriler, Sayfa sayfa)
{
    QJsonArray girdiler{
        tur_adi(tur),
        veriler.value(anahtar::baslik),
        veriler.value(anahtar::x_label),
        veriler.value(anahtar::y_label),
        veriler.value(anahtar::kategoriler),
        veriler.value(anahtar::degerler),
        veriler.value(anahtar::oran),
        veriler.value(anahtar::dosyalar),
        resim_izleri(veriler.value(anahtar::dosyalar)),
    };
    // Appended, so that the answer key keeps the key under which earlier versions stored it.
    if (sayfa == Sayfa::bos_kagit)
        girdiler.append(bos_kagit_eki);
    return QString::fromUtf8(QJsonDocument(girdiler).toJson(QJsonDocument::Compact));
}

Cizim turune_gore_ciz(const VeriKumesi& veri, std::mt19937& rastgele)
{
    return veri.tur == GrafikTuru::sutun ? sutun_grafigi_ciz(veri, rastgele) : tablo_ciz(veri);
}

CizimSonucu grafik_olustur(const QString& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, Sayfa sayfa)
{
    return grafik_olustur(secim, veriler, conn, araclar, turune_gore_ciz, sayfa);
}

CizimSonucu grafik_olustur(const QString& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, const Cizici& cizici, Sayfa sayfa)
{
    const GrafikTuru tur = bilinen_tur(secim);
    const QString anahtar_metni = onbellek_anahtari(tur, veriler, sayfa);
    const std::optional<QString> kayit = conn.grafik_kaydi_bul(anahtar_metni);
    if (kayit && !kayit->isEmpty() && QFileInfo::exists(*kayit))
        return {*kayit, true};

    VeriKumesi veri = veri_kumesi_oku(tur, veriler);
    veri.sayfa = sayfa;
    const QString zaman = araclar.saat().toString(QStringLiteral("HH_mm_ss"));
    cikti_klasorunu_hazirla();
    const QString ek = sayfa == Sayfa::bos_kagit ? bos_kagit_eki : QString();
    const QString yol = resmi_yaz(cizici(veri, araclar.rastgele), secim, zaman, ek);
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
