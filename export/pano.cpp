#include "pano.h"

#include "hata.h"

#ifdef _WIN32
#include "pano_windows.h"
#else
#include <QBuffer>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace {

// The beginning of every message of a copy that failed.
QString kopyalanamadi(const QString& yol)
{
    return QStringLiteral("'%1' panoya kopyalanamadı").arg(yol);
}

} // namespace

#ifdef _WIN32

void panoya_koy(const QString& yol)
{
    // The payload is complete before the clipboard is opened, so that a picture that cannot be
    // read never touches what the clipboard holds.
    const QByteArray veri = pano_verisi(yol);
    const auto hata = dib_panoya_koy(reinterpret_cast<const unsigned char*>(veri.constData()), std::size_t(veri.size()));
    if (hata)
        throw Hata(HataTuru::pano, kopyalanamadi(yol) + QStringLiteral(". ") + QString::fromStdString(*hata));
}

#else

namespace {

// The test seam that holds the workers back, and the count of BMPs made.
std::mutex tutma_kilidi;
std::condition_variable tutma_birakildi;
bool bmp_tutuluyor = false;
std::atomic<int> yapilan_bmp{0};

// The picture of a copy on the X11 clipboard. The file's bytes are taken at copy time and are
// the PNG a paste gets; the BMP (465 MB for a 2800 × 55 400 table) and Qt's image are too slow
// to make on the GUI thread at copy time, so the BMP is made by a worker thread that starts with
// the copy, and Qt's image only when a program asks for it. The clipboard owns this object and
// deletes it on the GUI thread when something else is copied; the worker is stopped first.
class PanoResmiVerisi final : public QMimeData {
public:
    // `dosya` is the file as read; `png_hazir` says that it is a PNG without transparency, so
    // that it can be pasted as it is. Otherwise `cozulmus` holds the decoded picture of a file
    // that is no PNG, or is null for a PNG with transparency, which is decoded by the worker.
    PanoResmiVerisi(const QString& yol, QByteArray dosya, bool png_hazir, QImage cozulmus)
        : m_dosya(std::move(dosya))
        , m_png_hazir(png_hazir)
    {
        try {
            m_isci = std::thread([this, yol, cozulmus = std::move(cozulmus)] { yap(yol, cozulmus); });
        } catch (const std::system_error& e) {
            throw Hata(HataTuru::pano, QStringLiteral("'%1' panoya konamadı: resmi hazırlayacak iş parçacığı başlatılamadı (%2). "
                                                      "Diğer programları kapatıp yeniden deneyin.")
                                           .arg(QDir::toNativeSeparators(yol), QString::fromLocal8Bit(e.what())));
        }
    }

    ~PanoResmiVerisi() override
    {
        m_iptal = true;
        {
            // Under the seam's lock, so that a held worker cannot miss the wake-up.
            const std::lock_guard kilit(tutma_kilidi);
        }
        tutma_birakildi.notify_all();
        m_isci.join();
    }

    // The same list as a QMimeData given the PNG, the BMP and the image; Qt offers the image
    // in every format it can write.
    QStringList formats() const override
    {
        return {QStringLiteral("image/png"), QStringLiteral("image/bmp"), QStringLiteral("application/x-qt-image")};
    }

protected:
    QVariant retrieveData(const QString& tur, QMetaType tip) const override
    {
        if (tur == QLatin1String("image/png"))
            return m_png_hazir ? m_dosya : hazir().png;
        if (tur == QLatin1String("image/bmp"))
            return hazir().bmp;
        if (tur == QLatin1String("application/x-qt-image") && tip == QMetaType::fromType<QImage>())
            return bmp_resmi(hazir().bmp);
        return {};
    }

private:
    struct Sonuc {
        QByteArray bmp;
        QByteArray png;
    };

    void yap(const QString& yol, const QImage& cozulmus)
    {
        {
            std::unique_lock kilit(tutma_kilidi);
            tutma_birakildi.wait(kilit, [this] { return !bmp_tutuluyor || m_iptal; });
        }
        Sonuc sonuc;
        try {
            if (cozulmus.isNull())
                sonuc.bmp = png_bmp_dosyasi(yol, m_dosya, &m_iptal);
            else
                sonuc.bmp = bmp_dosyasi(dib_verisi(cozulmus));
            if (!m_png_hazir && !sonuc.bmp.isEmpty()) {
                // The colours of the BMP, any alpha dropped, in a PNG of their own.
                QBuffer tampon(&sonuc.png);
                tampon.open(QIODevice::WriteOnly);
                bmp_resmi(sonuc.bmp).save(&tampon, "PNG");
            }
            if (!m_iptal)
                ++yapilan_bmp;
        } catch (const Hata& e) {
            // The copy has returned long since; a paste that asks for the BMP gets nothing.
            qWarning().noquote() << e.mesaj();
            sonuc = {};
        } catch (const std::bad_alloc&) {
            qWarning().noquote() << kopyalanamadi(yol) + QStringLiteral(": yeterli bellek yok.");
            sonuc = {};
        }
        const std::lock_guard kilit(m_kilit);
        m_sonuc = std::move(sonuc);
        m_hazir = true;
        m_hazir_oldu.notify_all();
    }

    const Sonuc& hazir() const
    {
        std::unique_lock kilit(m_kilit);
        m_hazir_oldu.wait(kilit, [this] { return m_hazir; });
        return m_sonuc;
    }

    // The picture of a BMP file as this class makes them: 24 bits, bottom-up, rows filled to 4.
    static QImage bmp_resmi(const QByteArray& bmp)
    {
        if (bmp.size() < 54)
            return {};
        const auto* bas = reinterpret_cast<const uchar*>(bmp.constData());
        const int genislik = qFromLittleEndian<qint32>(bas + 18);
        const int yukseklik = qFromLittleEndian<qint32>(bas + 22);
        const qsizetype adim = (qsizetype(genislik) * 3 + 3) / 4 * 4;
        const QImage ters(bas + 54, genislik, yukseklik, adim, QImage::Format_BGR888);
        QImage resim = ters.mirrored(false, true);
        resim.setDotsPerMeterX(qFromLittleEndian<qint32>(bas + 38));
        resim.setDotsPerMeterY(qFromLittleEndian<qint32>(bas + 42));
        return resim;
    }

    const QByteArray m_dosya;
    const bool m_png_hazir;
    std::atomic<bool> m_iptal{false};
    mutable std::mutex m_kilit;
    mutable std::condition_variable m_hazir_oldu;
    bool m_hazir = false;
    Sonuc m_sonuc;
    std::thread m_isci;
};

} // namespace

void pano_bmp_yapimini_tut(bool tut)
{
    {
        const std::lock_guard kilit(tutma_kilidi);
        bmp_tutuluyor = tut;
    }
    tutma_birakildi.notify_all();
}

int pano_yapilan_bmp_sayisi()
{
    return yapilan_bmp;
}

void panoya_koy(const QString& yol)
{
    QClipboard* pano = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!pano)
        throw Hata(HataTuru::pano, kopyalanamadi(yol) + QStringLiteral(": bu ortamda pano yok."));

    // Everything that can fail on the file is settled here, before the clipboard is touched: a
    // PNG is checked whole without decoding it, any other picture is decoded.
    QByteArray dosya = pano_dosyasi_oku(yol);
    const std::optional<PngBasligi> baslik = png_basligi(yol, dosya);
    QImage cozulmus;
    if (baslik) {
        dib_satirlari_boyu(baslik->genislik, baslik->yukseklik);
    } else {
        PanoResmi okunan = pano_resmi_oku(yol);
        dib_satirlari_boyu(okunan.resim.width(), okunan.resim.height());
        dosya = std::move(okunan.dosya);
        cozulmus = std::move(okunan.resim);
    }
    const bool png_hazir = baslik && !baslik->saydam;

    auto* veri = new PanoResmiVerisi(yol, std::move(dosya), png_hazir, std::move(cozulmus));
    pano->setMimeData(veri, QClipboard::Clipboard);
    // On X11 another client may keep the selection; the clipboard then still offers its old content.
    if (!pano->ownsClipboard() && pano->mimeData(QClipboard::Clipboard) != veri)
        throw Hata(HataTuru::pano, kopyalanamadi(yol) + QStringLiteral(": pano başka bir programın elinde. O programı "
                                                                        "kapatıp yeniden deneyin."));
}

#endif
