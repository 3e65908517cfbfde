// Linux and other POSIX systems: a file without a name where the folder allows one, else a
// hidden name given up by a rename that replaces nothing, or by a hard link.

#include "yeni_dosya.h"

#include "gecici_dosya.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray yerel(const QString& yol)
{
    return QFile::encodeName(yol);
}

#ifdef __linux__
// A file without a name in the folder of `istenen`: its descriptor, or -1 with errno set.
// EISDIR, EOPNOTSUPP and EINVAL say the system or the folder's file system has no such files, or
// that one could not be given a name afterwards (no /proc).
int adsiz_dosya_ac(const QString& istenen)
{
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const qsizetype ad_basi = istenen.lastIndexOf(QLatin1Char('/')) + 1;
    const QString klasor = ad_basi > 0 ? istenen.left(ad_basi) : QStringLiteral(".");
    return ::open(yerel(klasor).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}
#endif

} // namespace

bool YeniDosya::yolu_sec()
{
#ifdef __linux__
    if (m_yol == Yayimlama::kendiliginden || m_yol == Yayimlama::adsiz_dosya) {
        m_fd = adsiz_dosya_ac(m_istenen);
        if (m_fd >= 0) {
            m_yol = Yayimlama::adsiz_dosya;
            return true;
        }
        if (errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL)
            throw acma_hatasi(m_istenen, son_hata());
        if (m_yol == Yayimlama::adsiz_dosya)
            throw acma_hatasi(m_istenen, std::make_error_code(std::errc::not_supported));
        m_yol = Yayimlama::yeniden_adlandirma;
    }
#else
    m_yol = Yayimlama::baglama; // no files without a name, no rename that refuses to replace
#endif
    return false;
}

std::filesystem::path YeniDosya::yerel_yol(const QString& yol)
{
    return yerel(yol).toStdString();
}

std::ptrdiff_t YeniDosya::bir_kez_yaz(const std::uint8_t* veri, std::size_t n)
{
    return ::write(m_fd, veri, n);
}

bool YeniDosya::esle()
{
    return ::fsync(m_fd) == 0;
}

int YeniDosya::kapat()
{
    const int sonuc = ::close(m_fd);
    m_fd = -1;
    return sonuc;
}

void YeniDosya::geciciyi_sil()
{
    ::unlink(yerel(m_gecici).constData());
}

bool YeniDosya::ad_ver(const QString& ad)
{
    const QByteArray hedef = yerel(ad);
    switch (m_yol) {
#ifdef __linux__
    case Yayimlama::adsiz_dosya:
        if (::linkat(AT_FDCWD, ("/proc/self/fd/" + QByteArray::number(m_fd)).constData(), AT_FDCWD, hedef.constData(),
                     AT_SYMLINK_FOLLOW)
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
}
