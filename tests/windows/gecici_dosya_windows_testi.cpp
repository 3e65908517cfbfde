// The Windows half of render/gecici_dosya.*, run under Wine: a temporary picture file is held by
// the handle that writes it, given its name through that handle without replacing anything, and
// removed at the next start only once the program that wrote it is gone.
//
//   gecici_dosya_windows_testi.exe            runs the checks
//   gecici_dosya_windows_testi.exe tut PATH   creates PATH held, says "hazir", waits to be killed

#include "gecici_dosya.h"

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int hatalar = 0;

void denetle(bool kosul, const char* ne)
{
    std::printf("%s: %s\n", kosul ? "TAMAM" : "HATA", ne);
    if (!kosul)
        ++hatalar;
}

void dosya_yaz(const fs::path& yol, const char* icerik)
{
    std::ofstream(yol, std::ios::binary) << icerik;
}

std::string icerik(const fs::path& yol)
{
    std::ifstream dosya(yol, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(dosya), {});
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"tut") {
        const int fd = tutulan_dosya_ac(argv[2]);
        if (fd < 0 || ::_write(fd, "yarım resim", 11) != 11)
            return 2;
        std::printf("hazir\n");
        std::fflush(stdout);
        ::Sleep(INFINITE);
    }

    const fs::path klasor = fs::temp_directory_path() / L"gecici_dosya_testi";
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    const fs::path tutulan = klasor / L".Sütun Grafiği_14_03_22.0123456789abcdef.yaziliyor";
    const fs::path sahipsiz = klasor / L".Nesne Grafiği_14_03_23.fedcba9876543210.yaziliyor";
    const fs::path benzer = klasor / L".notlar.yaziliyor";
    const fs::path resim = klasor / L"Sütun Grafiği_14_03_22.png";

    // Held in this process: kept; an unheld one and the look-alikes as they should be.
    int fd = tutulan_dosya_ac(tutulan);
    denetle(fd >= 0 && ::_write(fd, "yeni resim", 10) == 10, "the held file is created and written");
    denetle(tutulan_dosya_ac(tutulan) == -1 && errno == EEXIST, "a taken name is refused with EEXIST");
    dosya_yaz(sahipsiz, "yarım");
    dosya_yaz(benzer, "notlar");
    fs::create_directory(klasor / L".klasör.0123456789abcdef.yaziliyor");
    denetle(sahipsiz_gecicileri_sil(klasor) == 1, "one left-over file is removed");
    denetle(fs::exists(tutulan) && !fs::exists(sahipsiz) && fs::exists(benzer)
                && fs::is_directory(klasor / L".klasör.0123456789abcdef.yaziliyor"),
            "the held file, the look-alike and the folder stay");

    // Named through its handle, never over a taken name.
    dosya_yaz(resim, "eski resim");
    const std::error_code dolu = tutulan_dosyaya_ad_ver(fd, resim);
    denetle(dolu == std::errc::file_exists, "a taken name is not replaced");
    if (dolu != std::errc::file_exists)
        std::printf("  %d %s\n", dolu.value(), dolu.message().c_str());
    const fs::path ikinci = klasor / L"Sütun Grafiği_14_03_22_2.png";
    const std::error_code bos = tutulan_dosyaya_ad_ver(fd, ikinci);
    denetle(!bos, "the file takes a free name while held");
    if (bos)
        std::printf("  %s\n", bos.message().c_str());
    ::_close(fd);
    denetle(icerik(resim) == "eski resim" && icerik(ikinci) == "yeni resim" && !fs::exists(tutulan),
            "the picture stands under the new name, the old one is untouched");

    // A held file given up is gone when closed.
    fd = tutulan_dosya_ac(tutulan);
    tutulan_dosyayi_silinecek_yap(fd);
    ::_close(fd);
    denetle(!fs::exists(tutulan), "a file given up is removed when closed");

    // Held by another program: kept while it lives, removed once it was killed.
    wchar_t program[MAX_PATH];
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring komut = L"\"" + std::wstring(program) + L"\" tut \"" + tutulan.wstring() + L"\"";
    STARTUPINFOW baslangic{};
    baslangic.cb = sizeof baslangic;
    PROCESS_INFORMATION surec{};
    denetle(::CreateProcessW(nullptr, komut.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &baslangic, &surec),
            "the holding program starts");
    std::error_code yok;
    for (int i = 0; i < 200 && fs::file_size(tutulan, yok) != 11; ++i)
        ::Sleep(50);
    denetle(sahipsiz_gecicileri_sil(klasor) == 0 && fs::exists(tutulan), "a file another program holds stays");
    ::TerminateProcess(surec.hProcess, 9);
    ::WaitForSingleObject(surec.hProcess, 10000);
    ::CloseHandle(surec.hThread);
    ::CloseHandle(surec.hProcess);
    denetle(fs::exists(tutulan), "the killed program left its file");
    denetle(sahipsiz_gecicileri_sil(klasor) == 1 && !fs::exists(tutulan), "the next start removes it");

    fs::remove_all(klasor);
    std::printf("%d hata\n", hatalar);
    return hatalar == 0 ? 0 : 1;
}
