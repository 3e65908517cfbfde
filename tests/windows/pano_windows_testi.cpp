// Tries the Windows half of the clipboard export against a real clipboard (Wine's or Windows'
// own): what is placed reads back byte for byte as CF_DIB, earlier content is gone, a held
// clipboard is reported and left alone, and a failure of any later call still closes the
// clipboard. Plain C++ and user32, so that it needs neither Qt nor a test framework.

#include "pano_windows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int hata_sayisi = 0;

void denetle(bool kosul, const std::string& durum, const std::string& ayrinti)
{
    if (!kosul) {
        ++hata_sayisi;
        std::printf("HATA  %s: %s\n", durum.c_str(), ayrinti.c_str());
    }
}

void yaz32(std::vector<unsigned char>& v, std::size_t yer, std::uint32_t deger)
{
    for (int i = 0; i < 4; ++i)
        v[yer + std::size_t(i)] = static_cast<unsigned char>(deger >> (8 * i));
}

// A CF_DIB payload for a width × height picture whose pixels follow a pattern, so that a byte
// moved anywhere shows.
std::vector<unsigned char> ornek_veri(int genislik, int yukseklik)
{
    const std::size_t adim = (std::size_t(genislik) * 3 + 3) / 4 * 4;
    std::vector<unsigned char> v(40 + adim * std::size_t(yukseklik), 0);
    yaz32(v, 0, 40);
    yaz32(v, 4, std::uint32_t(genislik));
    yaz32(v, 8, std::uint32_t(yukseklik));
    v[12] = 1;
    v[14] = 24;
    yaz32(v, 20, std::uint32_t(adim * std::size_t(yukseklik)));
    yaz32(v, 24, 11811);
    yaz32(v, 28, 11811);
    for (int y = 0; y < yukseklik; ++y)
        for (int x = 0; x < genislik * 3; ++x)
            v[40 + adim * std::size_t(y) + std::size_t(x)] = static_cast<unsigned char>((x * 7 + y * 13) % 251);
    return v;
}

// The 2 × 2 picture whose top row is red, green and whose bottom row is blue, white.
std::vector<unsigned char> iki_iki()
{
    std::vector<unsigned char> v = ornek_veri(2, 2);
    const unsigned char satirlar[16] = {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                        0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00};
    std::memcpy(v.data() + 40, satirlar, sizeof satirlar);
    return v;
}

bool metin_koy(const wchar_t* metin)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const std::size_t bayt = (std::wcslen(metin) + 1) * sizeof(wchar_t);
    HGLOBAL blok = GlobalAlloc(GMEM_MOVEABLE, bayt);
    std::memcpy(GlobalLock(blok), metin, bayt);
    GlobalUnlock(blok);
    const bool tamam = SetClipboardData(CF_UNICODETEXT, blok) != nullptr;
    CloseClipboard();
    return tamam;
}

std::wstring metin_oku()
{
    std::wstring metin;
    if (!OpenClipboard(nullptr))
        return L"<pano açılamadı>";
    if (HANDLE blok = GetClipboardData(CF_UNICODETEXT)) {
        metin = static_cast<const wchar_t*>(GlobalLock(blok));
        GlobalUnlock(blok);
    }
    CloseClipboard();
    return metin;
}

std::vector<unsigned char> dib_oku()
{
    std::vector<unsigned char> veri;
    if (!OpenClipboard(nullptr))
        return veri;
    if (HANDLE blok = GetClipboardData(CF_DIB)) {
        const auto* bas = static_cast<const unsigned char*>(GlobalLock(blok));
        veri.assign(bas, bas + GlobalSize(blok));
        GlobalUnlock(blok);
    }
    CloseClipboard();
    return veri;
}

// Another thread with a window of its own stands for another program: it can open the
// clipboard only while nobody else holds it.
struct Tutucu {
    HANDLE acildi = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE birak = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool tuttu = false;
    bool sadece_dene = false;

    ~Tutucu()
    {
        CloseHandle(acildi);
        CloseHandle(birak);
    }

    static DWORD WINAPI calis(void* p)
    {
        auto* t = static_cast<Tutucu*>(p);
        HWND pencere = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        t->tuttu = pencere && OpenClipboard(pencere) != 0;
        if (t->tuttu && !t->sadece_dene) {
            SetEvent(t->acildi);
            WaitForSingleObject(t->birak, INFINITE);
        }
        if (t->tuttu)
            CloseClipboard();
        if (pencere)
            DestroyWindow(pencere);
        SetEvent(t->acildi);
        return 0;
    }
};

bool pano_serbest()
{
    Tutucu t;
    t.sadece_dene = true;
    HANDLE is = CreateThread(nullptr, 0, &Tutucu::calis, &t, 0, nullptr);
    WaitForSingleObject(is, INFINITE);
    CloseHandle(is);
    return t.tuttu;
}

void yerlestirilen_geri_okunur()
{
    const struct {
        const char* ad;
        std::vector<unsigned char> veri;
    } durumlar[] = {
        {"2x2 örnek", iki_iki()},
        {"tablo genişliği 2800x40", ornek_veri(2800, 40)},
        {"dolgulu genişlik 5x3", ornek_veri(5, 3)},
    };
    for (const auto& d : durumlar) {
        denetle(metin_koy(L"önceki metin"), d.ad, "önceki metin panoya konamadı");
        const auto hata = dib_panoya_koy(d.veri.data(), d.veri.size());
        denetle(!hata, d.ad, hata.value_or(""));
        const auto geri = dib_oku();
        denetle(geri.size() >= d.veri.size(), d.ad,
                "CF_DIB " + std::to_string(geri.size()) + " bayt, beklenen " + std::to_string(d.veri.size()));
        denetle(geri.size() >= d.veri.size() && std::equal(d.veri.begin(), d.veri.end(), geri.begin()), d.ad,
                "geri okunan baytlar farklı");
        denetle(metin_oku().empty(), d.ad, "önceki metin panoda kaldı");
        denetle(pano_serbest(), d.ad, "pano açık kaldı");
    }
}

void tutulan_pano_bozulmaz()
{
    const char* durum = "başka program tutuyor";
    metin_koy(L"önceki metin");
    Tutucu t;
    HANDLE is = CreateThread(nullptr, 0, &Tutucu::calis, &t, 0, nullptr);
    WaitForSingleObject(t.acildi, INFINITE);
    denetle(t.tuttu, durum, "yardımcı iş parçacığı panoyu açamadı");
    const auto veri = iki_iki();
    const auto hata = dib_panoya_koy(veri.data(), veri.size());
    SetEvent(t.birak);
    WaitForSingleObject(is, INFINITE);
    CloseHandle(is);
    denetle(hata && hata->find("Pano açılamadı") != std::string::npos, durum,
            "beklenen açılamadı hatası, gelen: " + hata.value_or("<başarılı>"));
    denetle(metin_oku() == L"önceki metin", durum, "panodaki metin değişti");
    std::printf("      ileti: %s\n", hata.value_or("").c_str());
}

// Stand-ins for the four calls: each writes its name, calls the real one unless it is the
// one told to fail, and a failing one sets ERROR_ACCESS_DENIED as the system would.
std::string cagri_gunlugu;
std::string bozulacak;
HANDLE verilen_blok = nullptr;

bool boz(const char* ad)
{
    cagri_gunlugu += cagri_gunlugu.empty() ? ad : std::string(",") + ad;
    if (bozulacak != ad)
        return false;
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

BOOL WINAPI sahte_ac(HWND p) { return boz("ac") ? FALSE : OpenClipboard(p); }
BOOL WINAPI sahte_bosalt() { return boz("bosalt") ? FALSE : EmptyClipboard(); }
HANDLE WINAPI sahte_veri_koy(UINT bicim, HANDLE blok)
{
    verilen_blok = blok;
    return boz("veri_koy") ? nullptr : SetClipboardData(bicim, blok);
}
BOOL WINAPI sahte_kapat()
{
    // A failing close still closes, so that the test leaves the clipboard usable.
    const bool bozuk = boz("kapat");
    const BOOL sonuc = CloseClipboard();
    if (bozuk)
        SetLastError(ERROR_ACCESS_DENIED);
    return bozuk ? FALSE : sonuc;
}

void bozulan_cagri_panoyu_kapatir()
{
    const struct {
        const char* bozulacak;
        const char* beklenen_cagrilar;
        const char* beklenen_ileti;
    } durumlar[] = {
        {"", "ac,bosalt,veri_koy,kapat", nullptr},
        {"ac", "ac", "Pano açılamadı"},
        {"bosalt", "ac,bosalt,kapat", "Pano boşaltılamadı"},
        {"veri_koy", "ac,bosalt,veri_koy,kapat", "Resim panoya konamadı"},
        {"kapat", "ac,bosalt,veri_koy,kapat", "Pano kapatılamadı"},
    };
    PanoIslevleri sahte;
    sahte.ac = sahte_ac;
    sahte.bosalt = sahte_bosalt;
    sahte.veri_koy = sahte_veri_koy;
    sahte.kapat = sahte_kapat;
    const auto veri = iki_iki();
    for (const auto& d : durumlar) {
        const std::string durum = std::string("bozulan: ") + (*d.bozulacak ? d.bozulacak : "hiçbiri");
        cagri_gunlugu.clear();
        bozulacak = d.bozulacak;
        verilen_blok = nullptr;
        const auto hata = dib_panoya_koy(veri.data(), veri.size(), sahte);
        denetle(cagri_gunlugu == d.beklenen_cagrilar, durum, "çağrılar: " + cagri_gunlugu);
        if (d.beklenen_ileti) {
            denetle(hata && hata->find(d.beklenen_ileti) != std::string::npos
                        && hata->find("hata kodu 5") != std::string::npos,
                    durum, "ileti: " + hata.value_or("<başarılı>"));
        } else {
            denetle(!hata, durum, hata.value_or(""));
        }
        denetle(pano_serbest(), durum, "pano açık kaldı");
        // A block that the clipboard refused is given back, not left behind.
        if (bozulacak == "veri_koy")
            denetle(GlobalFlags(verilen_blok) == GMEM_INVALID_HANDLE, durum, "reddedilen bellek bloğu bırakılmadı");
    }
}

} // namespace

int main()
{
    yerlestirilen_geri_okunur();
    tutulan_pano_bozulmaz();
    bozulan_cagri_panoyu_kapatir();
    std::printf("%s: %d hata\n", hata_sayisi ? "BAŞARISIZ" : "TAMAM", hata_sayisi);
    return hata_sayisi ? 1 : 0;
}
