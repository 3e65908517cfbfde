#pragma once

// The hidden files a picture is written into where the system has no files without a name
// (FAT, exFAT and network folders; Windows): "<folder>/.<name>.<16 hex digits>.yaziliyor".
// The program that writes one holds it from its creation until it has its picture's name or is
// removed, so that a program starting meanwhile can tell a file being written from one that a
// killed program left behind. No Qt here: the Windows half is built and run with the cross
// compiler's test programs too.

#include <filesystem>
#include <string>
#include <system_error>

inline constexpr char gecici_uzantisi[] = ".yaziliyor";
inline constexpr int gecici_rastgele_hane = 16; // hexadecimal digits between the name and the extension

// Whether a file name (without its folder) is one of the program's own temporary names.
bool gecici_adi_mi(const std::filesystem::path& ad);

// Creates the file `ad`, which must not exist, open for writing and held until the descriptor is
// closed: a lock on Linux and other POSIX systems (an open file description's own lock, which
// closing another descriptor of the file does not drop), a handle that shares no deletion on
// Windows. Returns the descriptor, or -1 with errno set (EEXIST when something has the name).
int tutulan_dosya_ac(const std::filesystem::path& ad);

#ifdef _WIN32
// Gives the held file `fd` the name `hedef` in its own folder, through its own handle (Windows
// renames no file that another handle, the holder's own included, keeps from being deleted).
// Nothing is replaced: an error equal to std::errc::file_exists says the name is taken.
std::error_code tutulan_dosyaya_ad_ver(int fd, const std::filesystem::path& hedef);

// Removes the held file `fd` when it is closed.
void tutulan_dosyayi_silinecek_yap(int fd);
#endif

// Removes from `klasor` every file with a temporary name (gecici_adi_mi) that no program holds,
// and nothing else: no folder, no link, no other name, no file being written. Returns how many
// were removed; a folder that cannot be read removes none.
int sahipsiz_gecicileri_sil(const std::filesystem::path& klasor);
