// Windows: a hidden name, held through a handle that lets nobody delete the file, and renamed
// through that handle (gecici_dosya.h).

#include "yeni_dosya.h"

#include "gecici_dosya.h"

#include <QDir>

#include <algorithm>
#include <io.h>

namespace {

std::wstring yerel(const QString& yol)
{
    return QDir::toNativeSeparators(yol).toStdWString();
}

} // namespace

bool YeniDosya::yolu_sec()
{
    // Whatever way the caller asked for, this one is used; false sends the constructor on to
    // gecici_ac.
    m_yol = Yayimlama::yeniden_adlandirma;
    return false;
}

std::filesystem::path YeniDosya::yerel_yol(const QString& yol)
{
    return yerel(yol);
}

std::ptrdiff_t YeniDosya::bir_kez_yaz(const std::uint8_t* veri, std::size_t n)
{
    // The count is an unsigned int and the result an int, so one call is capped at 2^30 bytes;
    // dosyaya_yaz loops over the rest.
    return ::_write(m_fd, veri, unsigned(std::min<std::size_t>(n, std::size_t(1) << 30)));
}

bool YeniDosya::esle()
{
    return ::_commit(m_fd) == 0;
}

int YeniDosya::kapat()
{
    const int sonuc = ::_close(m_fd);
    m_fd = -1;
    return sonuc;
}

void YeniDosya::geciciyi_sil()
{
    // Works through the open descriptor, so it must run before kapat sets m_fd to -1.
    tutulan_dosyayi_silinecek_yap(m_fd);
}

bool YeniDosya::ad_ver(const QString& ad)
{
    const std::error_code kod = tutulan_dosyaya_ad_ver(m_fd, yerel_yol(ad));
    if (!kod) {
        // Once this is empty, the destructor no longer deletes the file, which is now the picture.
        m_gecici.clear();
        return true;
    }
    if (kod == std::errc::file_exists)
        return false;
    throw adlandirma_hatasi(ad, kod);
}
