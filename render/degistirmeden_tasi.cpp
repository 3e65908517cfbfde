/*
 * Moves a file to its final name without replacing anything, through a Windows or a POSIX branch
 * chosen at compile time. A taken name comes back as false; another failed rename or link becomes
 * a Hata built by tasima_hatasi. Linux tries a rename first and falls back to the hard link, which
 * other POSIX systems use directly.
 */
#include "degistirmeden_tasi.h"

#include "hata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

Hata tasima_hatasi(const QString& hedef, const std::error_code& kod)
{
    // One arg call fills all three places, so a "%2" inside a path is not taken for a placeholder.
    return Hata(QStringLiteral("'%1' kaydedilemedi (%2). '%3' klasörünün yazılabilir olduğundan emin olun.")
                    .arg(QDir::toNativeSeparators(hedef), QString::fromStdString(kod.message()),
                         QDir::toNativeSeparators(QFileInfo(hedef).path())));
}

} // namespace

#ifdef _WIN32

bool degistirmeden_tasi(const QString& gecici, const QString& hedef)
{
    const QString kaynak = QDir::toNativeSeparators(gecici);
    const QString ad = QDir::toNativeSeparators(hedef);
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy.
    if (::MoveFileExW(reinterpret_cast<const wchar_t*>(kaynak.utf16()), reinterpret_cast<const wchar_t*>(ad.utf16()),
                      MOVEFILE_WRITE_THROUGH))
        return true;
    // Read at once, since a later system call may overwrite it.
    const DWORD kod = ::GetLastError();
    if (kod == ERROR_ALREADY_EXISTS || kod == ERROR_FILE_EXISTS)
        return false;
    throw tasima_hatasi(hedef, std::error_code(int(kod), std::system_category()));
}

#else

bool baglayarak_tasi(const QString& gecici, const QString& hedef)
{
    const QByteArray kaynak = QFile::encodeName(gecici);
    if (::link(kaynak.constData(), QFile::encodeName(hedef).constData()) != 0) {
        if (errno == EEXIST)
            return false;
        throw tasima_hatasi(hedef, std::error_code(errno, std::generic_category()));
    }
    // The picture stands under its name now; a temporary name left behind would only be a
    // second name of the same file.
    ::unlink(kaynak.constData());
    // True even if the unlink failed, because `hedef` already names the complete file.
    return true;
}

bool degistirmeden_tasi(const QString& gecici, const QString& hedef)
{
#ifdef __linux__
    if (::renameat2(AT_FDCWD, QFile::encodeName(gecici).constData(), AT_FDCWD, QFile::encodeName(hedef).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // Some file systems (network shares among them) and old kernels do not know the flag.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        throw tasima_hatasi(hedef, std::error_code(errno, std::generic_category()));
#endif
    // link also fails with EEXIST on a taken name, so the fallback replaces nothing either.
    return baglayarak_tasi(gecici, hedef);
}

#endif
