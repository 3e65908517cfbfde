#include "grafik_komutu.h"

#include "cizgi_grafigi.h"
#include "daire_grafigi.h"
#include "hata.h"
#include "klasor.h"
#include "metin.h"
#include "resmi_kaydet.h"
#include "sutun_grafigi.h"
#include "tablo.h"
#include "veritabani.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {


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

// "Çıktılar/<kind>_<HH_MM_SS><ek>.png"; a picture drawn in the same second, by this program or by
// another one in the same folder, takes the next free name with "_2", "_3", ... before `ek`.
QString dosya_adi(GrafikTuru tur, const QString& zaman, const QString& ek)
{
    return cikti_klasoru + QLatin1Char('/') + tur_adi(tur) + QLatin1Char('_') + zaman + ek + QStringLiteral(".png");
}

} // namespace

GrafikTuru bilinen_tur(const TurSecimi& secim)
{
    if (secim.tur)
        return *secim.tur;
    QStringList adlar;
    for (const GrafikTuru tur : grafik_turleri)
        adlar << tur_adi(tur);
    throw Hata(HataTuru::tur, QStringLiteral("'%1' bilinen bir grafik türü değil. Listeden şu türlerden birini seçin: %2.")
                   .arg(secim.ad, adlar.join(QStringLiteral(", "))));
}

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
    // The groups' texts, only where the record has them, so that a data set of one group keeps
    // the key of earlier versions. An array, never taken for the pupil's page's text after it.
    const QJsonArray gruplar{veriler.value(anahtar::grup_adlari), veriler.value(anahtar::degerler_2),
                             veriler.value(anahtar::degerler_3)};
    if (std::ranges::any_of(gruplar, [](const QJsonValue& v) { return !v.toString().isEmpty(); }))
        girdiler.append(gruplar);
    // Appended, so that the answer key keeps the key under which earlier versions stored it.
    if (sayfa == Sayfa::bos_kagit)
        girdiler.append(bos_kagit_eki);
    return QString::fromUtf8(QJsonDocument(girdiler).toJson(QJsonDocument::Compact));
}

Cizim turune_gore_ciz(const VeriKumesi& veri, std::mt19937& rastgele)
{
    switch (tur_bilgisi(veri.tur).cizici) {
    case CiziciAilesi::sutun_grafigi:
        return sutun_grafigi_ciz(veri, rastgele);
    case CiziciAilesi::tablo:
        return tablo_ciz(veri);
    case CiziciAilesi::cizgi_grafigi:
        return cizgi_grafigi_ciz(veri);
    case CiziciAilesi::daire_grafigi:
        return daire_grafigi_ciz(veri);
    }
    Q_UNREACHABLE(); // every family is a case above
}

CizimSonucu grafik_olustur(const TurSecimi& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, Sayfa sayfa)
{
    return grafik_olustur(secim, veriler, conn, araclar, turune_gore_ciz, sayfa);
}

CizimSonucu grafik_olustur(const TurSecimi& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, const Cizici& cizici, Sayfa sayfa)
{
    const GrafikTuru tur = bilinen_tur(secim);
    const QString anahtar_metni = onbellek_anahtari(tur, veriler, sayfa);
    const std::optional<QString> kayit = conn.grafik_kaydi_bul(anahtar_metni);
    ResimTarifi tarif{tur, veriler, sayfa, std::make_shared<ResimDeposu>(araclar.acilmis_resimler)};
    // A file of a kind with random colours serves only with the seed of its colours; one drawn by
    // an earlier version, which kept none, is drawn anew.
    if (kayit && !kayit->isEmpty() && QFileInfo::exists(*kayit)
        && (!tur_bilgisi(tur).rastgele_renkli || resim_tohumu(*kayit))) {
        // The picture files are those the key was made from: which of them there were is noted
        // now, so that a file gone by the time the picture is described again is named as such.
        for (const QString& oge : virgul_bol(veriler.value(anahtar::dosyalar)))
            tarif.resimler->var_mi(kirp(oge));
        return {*kayit, true, tarif};
    }

    VeriKumesi veri = veri_kumesi_oku(tur, veriler, tarif.resimler);
    veri.sayfa = sayfa;
    const QString zaman = araclar.saat().toString(QStringLiteral("HH_mm_ss"));
    cikti_klasorunu_hazirla();
    const QString ek = sayfa == Sayfa::bos_kagit ? bos_kagit_eki : QString();
    // Each picture draws from a seed of its own, which its file keeps.
    const std::uint32_t tohum = araclar.rastgele();
    std::mt19937 rastgele(tohum);
    Cizim cizim = cizici(veri, rastgele);
    cizim.tohum = tohum;
    const QString yol = resmi_kaydet(cizim, dosya_adi(tur, zaman, ek), araclar.yayimlama, ek);
    try {
        conn.grafik_kaydi_ekle(anahtar_metni, yol);
    } catch (...) {
        // A picture no row points to would be drawn again next time anyway; leaving it would
        // only fill the folder with files the cache never serves.
        QFile::remove(yol);
        throw;
    }
    return {yol, false, tarif};
}

void resimleri_hazirla(const GrafikVerileri& veriler, CizimAraclari& araclar)
{
    ResimDeposu depo(araclar.acilmis_resimler);
    for (const QString& oge : virgul_bol(veriler.value(anahtar::dosyalar))) {
        const QString yol = kirp(oge);
        if (yol.isEmpty() || !QFileInfo(yol).isFile())
            continue;
        try {
            depo.ac(yol);
        } catch (const Hata&) {
            // The press that draws with it says what is wrong with it.
        }
    }
}

Cizim resmi_yeniden_tarif_et(const ResimTarifi& tarif, const QString& yol)
{
    std::optional<std::uint32_t> tohum = resim_tohumu(yol);
    // Kinds without random colours draw the same picture from any seed, also the files of
    // earlier versions, which keep none.
    if (!tohum && !tur_bilgisi(tarif.tur).rastgele_renkli && QFileInfo::exists(yol))
        tohum = 0;
    if (!tohum)
        throw Hata(HataTuru::dosya, QStringLiteral("'%1' okunamadı ya da bu sürümle çizilmedi. \"📊 Görseli Oluştur\" ile "
                                                   "görseli yeniden oluşturun.")
                                        .arg(QDir::toNativeSeparators(yol)));
    VeriKumesi veri = veri_kumesi_oku(tarif.tur, tarif.veriler, tarif.resimler);
    veri.sayfa = tarif.sayfa;
    std::mt19937 rastgele(*tohum);
    Cizim cizim = turune_gore_ciz(veri, rastgele);
    cizim.tohum = tohum;
    return cizim;
}
