#include "resmi_kaydet.h"

#include "gecici_dosya.h"
#include "hata.h"
#include "olculer.h"
#include "png/png_yazici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The bands of the picture. Qt paints a few steps (dashed lines) with a hair of difference
// depending on where the painted region starts, so the bands keep the bounds the pictures have
// always been painted with.
constexpr int bant_en_cok_satir = en_cok_bant_satiri; // rows
constexpr qint64 bant_bayt_siniri = qint64(16) << 20; // bytes of one band's RGB32 buffer
constexpr auto metre_basina_nokta = quint32(baski_dpi / 0.0254 + 0.5); // pixels per metre
constexpr std::size_t tampon_boyu = std::size_t(1) << 16; // bytes gathered before one write
constexpr int gecici_ad_denemesi = 16; // hidden names tried before giving up

std::error_code son_hata()
{
    return std::error_code(errno, std::generic_category());
}

QString sebep(const std::error_code& kod)
{
    return QString::fromLocal8Bit(kod.message());
}

Hata yazma_hatasi(const QString& yol, const std::error_code& kod)
{
    return Hata(QStringLiteral("'%1' yazılamadı (%2). Diskte yer olduğundan ve klasörün yazılabilir olduğundan "
                               "emin olun; resim kaydedilmedi.")
                    .arg(QDir::toNativeSeparators(yol), sebep(kod)));
}

// Says why the file could not even be started, looking at what stands where its folder should be.
Hata acma_hatasi(const QString& yol, const std::error_code& kod)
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
    return Hata(QStringLiteral("'%1' kaydedilemedi (%2). '%3' klasörünün yazılabilir olduğundan ve diskte yer "
                               "olduğundan emin olun.")
                    .arg(ad, sebep(kod), klasor_adi));
}

Hata adlandirma_hatasi(const QString& ad, const std::error_code& kod)
{
    return Hata(QStringLiteral("'%1' kaydedilemedi (%2). '%3' klasörünün yazılabilir olduğundan emin olun.")
                    .arg(QDir::toNativeSeparators(ad), sebep(kod), QDir::toNativeSeparators(QFileInfo(ad).path())));
}

Hata bellek_hatasi(const QString& yol, int genislik, int satir)
{
    return Hata(QStringLiteral("'%1' çizilemedi: %2 × %3 piksellik bir şerit için bellek yetmedi. Diğer "
                               "programları kapatıp yeniden deneyin.")
                    .arg(QDir::toNativeSeparators(yol))
                    .arg(genislik)
                    .arg(satir));
}

// The place of a file name's extension in `yol`, or its end when the name has none.
qsizetype uzanti_yeri(const QString& yol)
{
    const qsizetype ad_basi = yol.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype nokta = yol.lastIndexOf(QLatin1Char('.'));
    return nokta > ad_basi ? nokta : yol.size();
}

// `istenen` for the first try, then with "_2", "_3", ... before the extension, and before `ek`
// when the name ends in it.
QString sirali_ad(const QString& istenen, int sira, const QString& ek)
{
    if (sira == 1)
        return istenen;
    qsizetype yer = uzanti_yeri(istenen);
    if (!ek.isEmpty() && QStringView(istenen).left(yer).endsWith(ek))
        yer -= ek.size();
    return istenen.left(yer) + QLatin1Char('_') + QString::number(sira) + istenen.mid(yer);
}

#ifdef _WIN32
std::wstring yerel(const QString& yol)
{
    return QDir::toNativeSeparators(yol).toStdWString();
}

std::filesystem::path yerel_yol(const QString& yol)
{
    return yerel(yol);
}
#else
QByteArray yerel(const QString& yol)
{
    return QFile::encodeName(yol);
}

std::filesystem::path yerel_yol(const QString& yol)
{
    return yerel(yol).toStdString();
}
#endif

// A new file in the picture's folder under no name that anyone takes for a picture, until it is
// given one. Whatever has not been given a name when the object goes is removed with it.
class YeniDosya {
public:
    YeniDosya(const QString& istenen_yol, const QString& ek, Yayimlama yayimlama)
        : m_istenen(istenen_yol)
        , m_ek(ek)
        , m_yol(yayimlama)
    {
#ifdef _WIN32
        m_yol = Yayimlama::yeniden_adlandirma;
#else
#ifdef __linux__
        if (m_yol == Yayimlama::kendiliginden || m_yol == Yayimlama::adsiz_dosya) {
            if (adsiz_ac()) {
                m_yol = Yayimlama::adsiz_dosya;
                return;
            }
            if (m_yol == Yayimlama::adsiz_dosya)
                throw acma_hatasi(m_istenen, std::make_error_code(std::errc::not_supported));
            m_yol = Yayimlama::yeniden_adlandirma;
        }
#else
        m_yol = Yayimlama::baglama; // no files without a name, no rename that refuses to replace
#endif
#endif
        gecici_ac();
        m_tampon.reserve(tampon_boyu);
    }

    // A named file is removed before its descriptor, which holds it, is closed.
    ~YeniDosya()
    {
        if (!m_gecici.isEmpty()) {
#ifdef _WIN32
            tutulan_dosyayi_silinecek_yap(m_fd);
#else
            ::unlink(yerel(m_gecici).constData());
#endif
        }
        if (m_fd >= 0)
            kapat();
    }

    YeniDosya(const YeniDosya&) = delete;
    YeniDosya& operator=(const YeniDosya&) = delete;

    void yaz(const std::uint8_t* veri, std::size_t n)
    {
        if (m_tampon.size() + n > tampon_boyu) {
            bosalt();
            if (n >= tampon_boyu) {
                dosyaya_yaz(veri, n);
                return;
            }
        }
        m_tampon.insert(m_tampon.end(), veri, veri + n);
    }

    // Writes out what is left and syncs it to the disk, then gives the file the first free name.
    QString yayimla()
    {
        bosalt();
#ifdef _WIN32
        const bool eslendi = ::_commit(m_fd) == 0;
#else
        const bool eslendi = ::fsync(m_fd) == 0;
#endif
        if (!eslendi)
            throw yazma_hatasi(m_istenen, son_hata());
        // The descriptor stays open until the file has its name: a file without a name is
        // reached through it, and a named one is held through it, so that no program starting
        // meanwhile takes it for one left behind. Everything is on the disk by now, so closing
        // has nothing left to fail on.
        for (int sira = 1;; ++sira) {
            const QString ad = sirali_ad(m_istenen, sira, m_ek);
            if (ad_ver(ad)) {
                kapat();
                return ad;
            }
        }
    }

private:
#ifdef __linux__
    // False where the system or the folder's file system has no files without a name, or where
    // such a file could not be given a name afterwards (no /proc); throws on any other failure.
    bool adsiz_ac()
    {
        if (::access("/proc/self/fd", X_OK) != 0)
            return false;
        const qsizetype ad_basi = m_istenen.lastIndexOf(QLatin1Char('/')) + 1;
        const QString klasor = ad_basi > 0 ? m_istenen.left(ad_basi) : QStringLiteral(".");
        m_fd = ::open(yerel(klasor).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return true;
        if (errno == EISDIR || errno == EOPNOTSUPP || errno == EINVAL)
            return false;
        throw acma_hatasi(m_istenen, son_hata());
    }
#endif

    // A hidden name beside the picture's, unique among programs: "<folder>/.<name>.<random>.yaziliyor",
    // held by this program until the file has its name or is gone (gecici_dosya.h).
    void gecici_ac()
    {
        const qsizetype ad_basi = m_istenen.lastIndexOf(QLatin1Char('/')) + 1;
        const QString kok = m_istenen.left(ad_basi) + QLatin1Char('.') + m_istenen.mid(ad_basi, uzanti_yeri(m_istenen) - ad_basi);
        for (int deneme = 1;; ++deneme) {
            const QString ad = QStringLiteral("%1.%2%3")
                                   .arg(kok)
                                   .arg(QRandomGenerator::global()->generate64(), gecici_rastgele_hane, 16, QLatin1Char('0'))
                                   .arg(QLatin1String(gecici_uzantisi));
            m_fd = tutulan_dosya_ac(yerel_yol(ad));
            if (m_fd >= 0) {
                m_gecici = ad;
                return;
            }
            if (errno != EEXIST || deneme == gecici_ad_denemesi)
                throw acma_hatasi(m_istenen, son_hata());
        }
    }

    void dosyaya_yaz(const std::uint8_t* veri, std::size_t n)
    {
        while (n > 0) {
#ifdef _WIN32
            const int yazilan = ::_write(m_fd, veri, unsigned(std::min<std::size_t>(n, std::size_t(1) << 30)));
#else
            const ssize_t yazilan = ::write(m_fd, veri, n);
#endif
            if (yazilan < 0 && errno == EINTR)
                continue;
            if (yazilan <= 0)
                throw yazma_hatasi(m_istenen, yazilan < 0 ? son_hata() : std::make_error_code(std::errc::no_space_on_device));
            veri += yazilan;
            n -= std::size_t(yazilan);
        }
    }

    void bosalt()
    {
        dosyaya_yaz(m_tampon.data(), m_tampon.size());
        m_tampon.clear();
    }

    int kapat()
    {
#ifdef _WIN32
        const int sonuc = ::_close(m_fd);
#else
        const int sonuc = ::close(m_fd);
#endif
        m_fd = -1;
        return sonuc;
    }

    // Gives the finished file the name `ad` unless something already has it; false then.
    bool ad_ver(const QString& ad)
    {
#ifdef _WIN32
        const std::error_code kod = tutulan_dosyaya_ad_ver(m_fd, yerel_yol(ad));
        if (!kod) {
            m_gecici.clear();
            return true;
        }
        if (kod == std::errc::file_exists)
            return false;
        throw adlandirma_hatasi(ad, kod);
#else
        const QByteArray hedef = yerel(ad);
        switch (m_yol) {
#ifdef __linux__
        case Yayimlama::adsiz_dosya:
            if (::linkat(AT_FDCWD, ("/proc/self/fd/" + QByteArray::number(m_fd)).constData(), AT_FDCWD,
                         hedef.constData(), AT_SYMLINK_FOLLOW)
                == 0)
                return true;
            break;
        case Yayimlama::yeniden_adlandirma:
            if (::renameat2(AT_FDCWD, yerel(m_gecici).constData(), AT_FDCWD, hedef.constData(), RENAME_NOREPLACE) == 0) {
                m_gecici.clear();
                return true;
            }
            // Some file systems (network shares among them) and old kernels do not know the flag.
            if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
                m_yol = Yayimlama::baglama;
                return ad_ver(ad);
            }
            break;
#endif
        default:
            if (::link(yerel(m_gecici).constData(), hedef.constData()) == 0) {
                // The picture stands under its name now; the hidden name would only be a second
                // name of the same file.
                ::unlink(yerel(m_gecici).constData());
                m_gecici.clear();
                return true;
            }
            break;
        }
        if (errno == EEXIST)
            return false;
        throw adlandirma_hatasi(ad, son_hata());
#endif
    }

    QString m_istenen;
    QString m_ek;
    Yayimlama m_yol;
    int m_fd = -1;
    QString m_gecici; // the hidden name while the file has one; empty for a file without a name
    std::vector<std::uint8_t> m_tampon;
};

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

namespace {

// The canvas has been checked by the caller.
void kodla(const Cizim& cizim, Sikistirici sikistirici, const BaytHedefi& hedef)
{
    CizimKaynagi kaynak(cizim);
    PngSecenekleri secenekler;
    secenekler.bant_satiri = std::min(bant_yuksekligi(cizim.boyut.width()), cizim.boyut.height());
    secenekler.sikistirici = sikistirici;
    secenekler.metre_basina_nokta = metre_basina_nokta;
    png_kodla(kaynak, secenekler, hedef);
}

} // namespace

void png_olarak_kodla(const Cizim& cizim, Sikistirici sikistirici, const BaytHedefi& hedef)
{
    tuval_boyutu_denetle(cizim.boyut.width(), cizim.boyut.height());
    kodla(cizim, sikistirici, hedef);
}

QString resmi_kaydet(const Cizim& cizim, const QString& istenen_yol, Sikistirici sikistirici, Yayimlama yayimlama,
                     const QString& ek)
{
    tuval_boyutu_denetle(cizim.boyut.width(), cizim.boyut.height());
    YeniDosya dosya(istenen_yol, ek, yayimlama);
    try {
        kodla(cizim, sikistirici, [&](const std::uint8_t* veri, std::size_t n) { dosya.yaz(veri, n); });
    } catch (const std::bad_alloc&) {
        throw bellek_hatasi(istenen_yol, cizim.boyut.width(),
                            std::min(bant_yuksekligi(cizim.boyut.width()), cizim.boyut.height()));
    } catch (const std::system_error& e) {
        throw Hata(QStringLiteral("'%1' çizilemedi: çizim için iş parçacığı başlatılamadı (%2). Diğer programları "
                                  "kapatıp yeniden deneyin.")
                       .arg(QDir::toNativeSeparators(istenen_yol), QString::fromLocal8Bit(e.what())));
    }
    return dosya.yayimla();
}
