#include "resmi_kaydet.h"

#include "hata.h"
#include "olculer.h"
#include "png/png_yazici.h"

#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace {

// The bands of the picture. Qt paints a few steps (dashed lines) with a hair of difference
// depending on where the painted region starts, so the bands keep the bounds the pictures have
// always been painted with.
constexpr int bant_en_cok_satir = en_cok_bant_satiri; // rows
constexpr qint64 bant_bayt_siniri = qint64(16) << 20; // bytes of one band's RGB32 buffer
constexpr auto metre_basina_nokta = quint32(baski_dpi / 0.0254 + 0.5); // pixels per metre
constexpr const char* tohum_anahtari = "Tohum"; // the tEXt keyword of Cizim::tohum

Hata bellek_hatasi(const QString& yol, int genislik, int satir)
{
    return Hata(HataTuru::boyut, QStringLiteral("'%1' çizilemedi: %2 × %3 piksellik bir şerit için bellek yetmedi. Diğer "
                               "programları kapatıp yeniden deneyin.")
                    .arg(QDir::toNativeSeparators(yol))
                    .arg(genislik)
                    .arg(satir));
}

// Paints bands of the picture on one worker thread, into the writer's buffer.
class RessamDoldurucu final : public BantDoldurucu {
public:
    RessamDoldurucu(const BolgeRessami& ressam, int genislik)
        : m_ressam(ressam)
        , m_genislik(genislik)
    {
    }

    void doldur(int ust, int satir, std::uint32_t* pikseller) override
    {
        // A view on the writer's buffer: the painter paints straight into it.
        QImage bant(reinterpret_cast<uchar*>(pikseller), m_genislik, satir, qsizetype(m_genislik) * 4,
                    QImage::Format_RGB32);
        m_ressam.boya(QRect(0, ust, m_genislik, satir), bant);
    }

private:
    BolgeRessami m_ressam; // a copy of its own, for its thread
    int m_genislik;
};

class CizimKaynagi final : public SatirKaynagi {
public:
    // The outlines of large texts are taken on a thread of their own. A font engine's
    // outlines depend a hair on what its thread did with that face before (the calling
    // thread measured texts at many sizes while describing the picture); a fresh thread
    // gives the same outlines every time. The workers' painters are copies of this one.
    explicit CizimKaynagi(const Cizim& cizim)
        : m_cizim(cizim)
    {
        std::exception_ptr hata;
        std::thread([&] {
            try {
                m_ressam.emplace(cizim);
            } catch (...) {
                hata = std::current_exception();
            }
        }).join();
        if (hata)
            std::rethrow_exception(hata);
    }

    int genislik() const override { return m_cizim.boyut.width(); }
    int yukseklik() const override { return m_cizim.boyut.height(); }
    std::unique_ptr<BantDoldurucu> doldurucu() override
    {
        return std::make_unique<RessamDoldurucu>(*m_ressam, genislik());
    }

private:
    const Cizim& m_cizim;
    std::optional<BolgeRessami> m_ressam;
};

} // namespace

std::optional<std::uint32_t> resim_tohumu(const QString& yol)
{
    QImageReader okuyucu(yol, "png");
    const QString metin = okuyucu.text(QString::fromLatin1(tohum_anahtari));
    bool sayi_mi = false;
    const std::uint32_t tohum = metin.toUInt(&sayi_mi);
    return sayi_mi ? std::optional(tohum) : std::nullopt;
}

int bant_yuksekligi(int genislik)
{
    const qint64 satir_bayt = qint64(std::max(genislik, 1)) * 4;
    return int(std::clamp<qint64>(bant_bayt_siniri / satir_bayt, 1, bant_en_cok_satir));
}

namespace {

// The canvas has been checked by the caller.
void kodla(const Cizim& cizim, const BaytHedefi& hedef, const KodlayiciUretici& kodlayici)
{
    CizimKaynagi kaynak(cizim);
    PngSecenekleri secenekler;
    secenekler.bant_satiri = std::min(bant_yuksekligi(cizim.boyut.width()), cizim.boyut.height());
    secenekler.kodlayici = kodlayici;
    secenekler.metre_basina_nokta = metre_basina_nokta;
    if (cizim.tohum)
        secenekler.metinler.emplace_back(tohum_anahtari, std::to_string(*cizim.tohum));
    png_kodla(kaynak, secenekler, hedef);
}

} // namespace

void png_olarak_kodla(const Cizim& cizim, const BaytHedefi& hedef, const KodlayiciUretici& kodlayici)
{
    tuval_boyutu_denetle(cizim.boyut.width(), cizim.boyut.height());
    kodla(cizim, hedef, kodlayici);
}

QString resmi_kaydet(const Cizim& cizim, const QString& istenen_yol, Yayimlama yayimlama, const QString& ek,
                     const KodlayiciUretici& kodlayici)
{
    tuval_boyutu_denetle(cizim.boyut.width(), cizim.boyut.height());
    YeniDosya dosya(istenen_yol, ek, yayimlama);
    try {
        kodla(cizim, [&](const std::uint8_t* veri, std::size_t n) { dosya.yaz(veri, n); }, kodlayici);
    } catch (const std::bad_alloc&) {
        throw bellek_hatasi(istenen_yol, cizim.boyut.width(),
                            std::min(bant_yuksekligi(cizim.boyut.width()), cizim.boyut.height()));
    } catch (const std::system_error& e) {
        throw Hata(HataTuru::boyut, QStringLiteral("'%1' çizilemedi: çizim için iş parçacığı başlatılamadı (%2). Diğer programları "
                                  "kapatıp yeniden deneyin.")
                       .arg(QDir::toNativeSeparators(istenen_yol), QString::fromLocal8Bit(e.what())));
    }
    return dosya.yayimla();
}
