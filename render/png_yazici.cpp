#include "png_yazici.h"

#include "hata.h"
#include "png/png_yazici.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// The bands of the picture. Qt paints a few steps (dashed lines) with a hair of difference
// depending on where the painted region starts, so the bands keep the bounds the pictures have
// always been painted with.
constexpr int bant_en_cok_satir = 512;                // rows
constexpr qint64 bant_bayt_siniri = qint64(16) << 20; // bytes of one band's RGB32 buffer
constexpr quint32 metre_basina_nokta = 11811;         // 300 dpi in pixels per metre

std::atomic<Sikistirici> secili_sikistirici{Sikistirici::kendi};

Hata yazma_hatasi(const QString& yol, const QString& sebep)
{
    return Hata(QStringLiteral("'%1' yazılamadı (%2). Diskte yer olduğundan ve klasörün yazılabilir olduğundan "
                               "emin olun; resim kaydedilmedi.")
                    .arg(QDir::toNativeSeparators(yol), sebep));
}

// Says why the file could not even be started, looking at what stands where it should go.
Hata acma_hatasi(const QString& yol, const QSaveFile& dosya)
{
    const QString ad = QDir::toNativeSeparators(yol);
    const QFileInfo hedef(yol);
    const QFileInfo klasor(hedef.absolutePath());
    const QString klasor_adi = QDir::toNativeSeparators(hedef.path());
    if (klasor.exists() && !klasor.isDir())
        return Hata(QStringLiteral("'%1' kaydedilemedi: '%2' bir klasör değil, aynı adda bir dosya. O dosyayı "
                                   "başka bir yere taşıyın ya da adını değiştirin, sonra yeniden deneyin.")
                        .arg(ad, klasor_adi));
    if (!klasor.exists())
        return Hata(QStringLiteral("'%1' kaydedilemedi: '%2' klasörü yok. Klasörü oluşturup yeniden deneyin.")
                        .arg(ad, klasor_adi));
    if (hedef.isDir())
        return Hata(QStringLiteral("'%1' kaydedilemedi: bu adda bir klasör var. Klasörü taşıyın ya da adını "
                                   "değiştirin.")
                        .arg(ad));
    return Hata(QStringLiteral("'%1' kaydedilemedi (%2). '%3' klasörünün yazılabilir olduğundan ve diskte yer "
                               "olduğundan emin olun.")
                    .arg(ad, dosya.errorString(), klasor_adi));
}

Hata bellek_hatasi(const QString& yol, int genislik, int satir)
{
    return Hata(QStringLiteral("'%1' çizilemedi: %2 × %3 piksellik bir şerit için bellek yetmedi. Diğer "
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

int bant_yuksekligi(int genislik)
{
    const qint64 satir_bayt = qint64(std::max(genislik, 1)) * 4;
    return int(std::clamp<qint64>(bant_bayt_siniri / satir_bayt, 1, bant_en_cok_satir));
}

void png_sikistiricisi_sec(Sikistirici sikistirici)
{
    secili_sikistirici = sikistirici;
}

void png_yaz(const Cizim& cizim, const QString& yol)
{
    png_yaz(cizim, yol, secili_sikistirici);
}

void png_yaz(const Cizim& cizim, const QString& yol, Sikistirici sikistirici)
{
    tuval_boyutu_denetle(cizim.boyut.width(), cizim.boyut.height());
    const int genislik = cizim.boyut.width();
    const int bant = std::min(bant_yuksekligi(genislik), cizim.boyut.height());

    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw acma_hatasi(yol, dosya);
    try {
        CizimKaynagi kaynak(cizim);
        PngSecenekleri secenekler;
        secenekler.bant_satiri = bant;
        secenekler.sikistirici = sikistirici;
        secenekler.metre_basina_nokta = metre_basina_nokta;
        png_kodla(kaynak, secenekler, [&](const std::uint8_t* veri, std::size_t n) {
            if (dosya.write(reinterpret_cast<const char*>(veri), qint64(n)) != qint64(n))
                throw yazma_hatasi(yol, dosya.errorString());
        });
    } catch (const std::bad_alloc&) {
        throw bellek_hatasi(yol, genislik, bant);
    } catch (const std::system_error& e) {
        throw Hata(QStringLiteral("'%1' çizilemedi: çizim için iş parçacığı başlatılamadı (%2). Diğer programları "
                                  "kapatıp yeniden deneyin.")
                       .arg(QDir::toNativeSeparators(yol), QString::fromLocal8Bit(e.what())));
    }
    if (!dosya.commit())
        throw yazma_hatasi(yol, dosya.errorString());
}
