#include "gecici_dosya.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <vector>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

template <typename Harf>
bool gecici_adi(std::basic_string_view<Harf> ad)
{
    const std::string_view uzanti(gecici_uzantisi);
    // ".", the picture's name (perhaps empty), ".", the random digits, the extension.
    const std::size_t en_kisa = 2 + gecici_rastgele_hane + uzanti.size();
    if (ad.size() < en_kisa || ad.front() != Harf('.'))
        return false;
    const std::size_t uzanti_basi = ad.size() - uzanti.size();
    for (std::size_t i = 0; i < uzanti.size(); ++i)
        if (ad[uzanti_basi + i] != Harf(uzanti[i]))
            return false;
    const std::size_t rakam_basi = uzanti_basi - gecici_rastgele_hane;
    for (std::size_t i = rakam_basi; i < uzanti_basi; ++i) {
        const Harf h = ad[i];
        if (!((h >= Harf('0') && h <= Harf('9')) || (h >= Harf('a') && h <= Harf('f'))))
            return false;
    }
    return ad[rakam_basi - 1] == Harf('.');
}

#ifndef _WIN32
// The lock that tells a file being written: the writer takes it for writing and keeps it until
// the file has its name or is gone, waiting for a remover that holds it for a moment; a remover
// takes it for reading without waiting. Linux's open file description locks belong to the
// descriptor that took them, as flock's do, not to the process as classic fcntl locks, which
// drop when any descriptor of the file in the process is closed.
int kilitle(int fd, bool yazan)
{
    int sonuc;
    do {
#ifdef F_OFD_SETLK
        struct flock kilit;
        std::memset(&kilit, 0, sizeof kilit);
        kilit.l_type = yazan ? F_WRLCK : F_RDLCK;
        kilit.l_whence = SEEK_SET; // from the first byte to however far the file grows
        sonuc = ::fcntl(fd, yazan ? F_OFD_SETLKW : F_OFD_SETLK, &kilit);
#else
        sonuc = ::flock(fd, yazan ? LOCK_EX : LOCK_SH | LOCK_NB);
#endif
    } while (sonuc != 0 && errno == EINTR);
    return sonuc;
}

bool ayni_dosya(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif

} // namespace

bool gecici_adi_mi(const std::filesystem::path& ad)
{
    const auto& yerel = ad.native();
    using Harf = std::filesystem::path::value_type;
    return gecici_adi(std::basic_string_view<Harf>(yerel));
}

#ifdef _WIN32

int tutulan_dosya_ac(const std::filesystem::path& ad)
{
    // Shared for reading only: nobody deletes or renames the file by its name while this handle
    // is open, and the system closes it when the program ends, however it ends. Not inherited.
    const HANDLE tutamac = ::CreateFileW(ad.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (tutamac == INVALID_HANDLE_VALUE) {
        switch (::GetLastError()) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            errno = ENOENT;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            errno = ENOSPC;
            break;
        case ERROR_FILENAME_EXCED_RANGE:
            errno = ENAMETOOLONG;
            break;
        default:
            errno = EACCES;
            break;
        }
        return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(tutamac), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        FILE_DISPOSITION_INFO silinsin{TRUE};
        ::SetFileInformationByHandle(tutamac, FileDispositionInfo, &silinsin, sizeof silinsin);
        ::CloseHandle(tutamac);
        errno = EMFILE;
    }
    return fd;
}

std::error_code tutulan_dosyaya_ad_ver(int fd, const std::filesystem::path& hedef)
{
    // The system takes a relative name from the working folder, not from the file's own.
    std::error_code hata;
    const std::wstring ad = std::filesystem::absolute(hedef, hata).wstring();
    if (hata)
        return hata;
    const DWORD ad_boyu = DWORD(ad.size() * sizeof(wchar_t));
    std::vector<unsigned char> tampon(sizeof(FILE_RENAME_INFO) + ad_boyu + sizeof(wchar_t)); // zeros end the name
    auto* bilgi = reinterpret_cast<FILE_RENAME_INFO*>(tampon.data());
    bilgi->ReplaceIfExists = FALSE;
    bilgi->RootDirectory = nullptr;
    bilgi->FileNameLength = ad_boyu;
    std::memcpy(bilgi->FileName, ad.data(), ad_boyu);
    const auto tutamac = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (::SetFileInformationByHandle(tutamac, FileRenameInfo, bilgi, DWORD(tampon.size())))
        return {};
    const DWORD kod = ::GetLastError();
    if (kod == ERROR_ALREADY_EXISTS || kod == ERROR_FILE_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return std::error_code(int(kod), std::system_category());
}

void tutulan_dosyayi_silinecek_yap(int fd)
{
    FILE_DISPOSITION_INFO silinsin{TRUE};
    ::SetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), FileDispositionInfo, &silinsin,
                                 sizeof silinsin);
}

int sahipsiz_gecicileri_sil(const std::filesystem::path& klasor)
{
    WIN32_FIND_DATAW bulunan;
    const HANDLE arama = ::FindFirstFileExW((klasor / L".*").c_str(), FindExInfoBasic, &bulunan,
                                            FindExSearchNameMatch, nullptr, 0);
    if (arama == INVALID_HANDLE_VALUE)
        return 0;
    int silinen = 0;
    do {
        if (bulunan.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        if (!gecici_adi(std::wstring_view(bulunan.cFileName)))
            continue;
        // A file being written is open without its deletion shared, and the system refuses this.
        if (::DeleteFileW((klasor / bulunan.cFileName).c_str()))
            ++silinen;
    } while (::FindNextFileW(arama, &bulunan));
    ::FindClose(arama);
    return silinen;
}

#else

int tutulan_dosya_ac(const std::filesystem::path& ad)
{
    const int fd = ::open(ad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // A file system without locks (some network folders) leaves the file unheld; a remover
    // cannot lock it there either, and so leaves it alone.
    (void)kilitle(fd, true);
    // A program starting this very moment may have found the file before it was locked, taken it
    // for left behind and removed it: its name is then free again, and the caller takes another.
    struct stat acik, adli;
    if (::fstat(fd, &acik) != 0 || acik.st_nlink == 0 || ::stat(ad.c_str(), &adli) != 0 || !ayni_dosya(acik, adli)) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

int sahipsiz_gecicileri_sil(const std::filesystem::path& klasor)
{
    DIR* const dizin = ::opendir(klasor.c_str());
    if (!dizin)
        return 0;
    const int dizin_fd = ::dirfd(dizin);
    int silinen = 0;
    while (const dirent* girdi = ::readdir(dizin)) {
        if (!gecici_adi(std::string_view(girdi->d_name)))
            continue;
        // Never a link, and no waiting on a pipe that bears the name.
        const int fd = ::openat(dizin_fd, girdi->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Removed only while this lock keeps a writer from starting on it, and only if the name
        // still is the file that was locked.
        struct stat acik, adli;
        if (::fstat(fd, &acik) == 0 && S_ISREG(acik.st_mode) && kilitle(fd, false) == 0
            && ::fstatat(dizin_fd, girdi->d_name, &adli, AT_SYMLINK_NOFOLLOW) == 0 && ayni_dosya(acik, adli)
            && ::unlinkat(dizin_fd, girdi->d_name, 0) == 0)
            ++silinen;
        ::close(fd);
    }
    ::closedir(dizin);
    return silinen;
}

#endif
