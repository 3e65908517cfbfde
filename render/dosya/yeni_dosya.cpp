#include "yeni_dosya.h"

#include "gecici_dosya.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::size_t tampon_boyu = std::size_t(1) << 16; // bytes gathered before one write
constexpr int gecici_ad_denemesi = 16; // hidden names tried before giving up

QString sebep(const std::error_code& kod)
{
    return QString::fromLocal8Bit(kod.message());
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

} // namespace

YeniDosya::YeniDosya(const QString& istenen_yol, const QString& ek, Yayimlama yayimlama)
    : m_istenen(istenen_yol)
    , m_ek(ek)
    , m_yol(yayimlama)
{
    if (yolu_sec())
        return;
    gecici_ac();
    m_tampon.reserve(tampon_boyu);
}

YeniDosya::~YeniDosya()
{
    if (!m_gecici.isEmpty())
        geciciyi_sil();
    if (m_fd >= 0)
        kapat();
}

void YeniDosya::yaz(const std::uint8_t* veri, std::size_t n)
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

QString YeniDosya::yayimla()
{
    bosalt();
    if (!esle())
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

// A hidden name beside the picture's, unique among programs: "<folder>/.<name>.<random>.yaziliyor",
// held by this program until the file has its name or is gone (gecici_dosya.h).
void YeniDosya::gecici_ac()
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

void YeniDosya::dosyaya_yaz(const std::uint8_t* veri, std::size_t n)
{
    while (n > 0) {
        const std::ptrdiff_t yazilan = bir_kez_yaz(veri, n);
        if (yazilan < 0 && errno == EINTR)
            continue;
        if (yazilan <= 0)
            throw yazma_hatasi(m_istenen, yazilan < 0 ? son_hata() : std::make_error_code(std::errc::no_space_on_device));
        veri += yazilan;
        n -= std::size_t(yazilan);
    }
}

void YeniDosya::bosalt()
{
    dosyaya_yaz(m_tampon.data(), m_tampon.size());
    m_tampon.clear();
}

std::error_code YeniDosya::son_hata()
{
    return std::error_code(errno, std::generic_category());
}

Hata YeniDosya::yazma_hatasi(const QString& yol, const std::error_code& kod)
{
    // The file's name says what was not saved: a PDF's pages or a picture.
    const QString ne = yol.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? QStringLiteral("PDF")
                                                                                  : QStringLiteral("resim");
    return Hata(HataTuru::dosya, QStringLiteral("'%1' yazılamadı (%2). Diskte yer olduğundan ve klasörün yazılabilir olduğundan "
                               "emin olun; %3 kaydedilmedi.")
                    .arg(QDir::toNativeSeparators(yol), sebep(kod), ne));
}

// Says why the file could not even be started, looking at what stands where its folder should be.
Hata YeniDosya::acma_hatasi(const QString& yol, const std::error_code& kod)
{
    const QString ad = QDir::toNativeSeparators(yol);
    const QFileInfo hedef(yol);
    const QFileInfo klasor(hedef.absolutePath());
    const QString klasor_adi = QDir::toNativeSeparators(hedef.path());
    if (klasor.exists() && !klasor.isDir())
        return Hata(HataTuru::dosya, QStringLiteral("'%1' kaydedilemedi: '%2' bir klasör değil, aynı adda bir dosya. O dosyayı "
                                   "başka bir yere taşıyın ya da adını değiştirin, sonra yeniden deneyin.")
                        .arg(ad, klasor_adi));
    if (!klasor.exists())
        return Hata(HataTuru::dosya, QStringLiteral("'%1' kaydedilemedi: '%2' klasörü yok. Klasörü oluşturup yeniden deneyin.")
                        .arg(ad, klasor_adi));
    return Hata(HataTuru::dosya, QStringLiteral("'%1' kaydedilemedi (%2). '%3' klasörünün yazılabilir olduğundan ve diskte yer "
                               "olduğundan emin olun.")
                    .arg(ad, sebep(kod), klasor_adi));
}

Hata YeniDosya::adlandirma_hatasi(const QString& ad, const std::error_code& kod)
{
    return Hata(HataTuru::dosya, QStringLiteral("'%1' kaydedilemedi (%2). '%3' klasörünün yazılabilir olduğundan emin olun.")
                    .arg(QDir::toNativeSeparators(ad), sebep(kod), QDir::toNativeSeparators(QFileInfo(ad).path())));
}
