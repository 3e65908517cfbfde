/*
 * Copies a device-independent bitmap into a global memory block and hands that block to the
 * clipboard through the replaceable calls in `islevler`. A failing step becomes one sentence built
 * from the step's name, the system's text for the error code, the code itself and some advice. The
 * block has one owner at a time: this code until the clipboard accepts it, the clipboard
 * afterwards.
 */
#include "pano_windows.h"

#include <cstring>

namespace {

// The system's own words for `kod`, in the user's language, as UTF-8.
std::string sistem_aciklamasi(DWORD kod)
{
    wchar_t* tampon = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `tampon`, hence
    // the cast and the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1 alone, since
    // no arguments are passed.
    const DWORD uzunluk = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                             | FORMAT_MESSAGE_IGNORE_INSERTS,
                                         nullptr, kod, 0, reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
    std::string sonuc;
    if (uzunluk > 0 && tampon) {
        // The first call only measures. As the length is passed explicitly, no terminator is
        // counted and `sonuc` gets exactly the text's bytes.
        const int bayt = WideCharToMultiByte(CP_UTF8, 0, tampon, int(uzunluk), nullptr, 0, nullptr, nullptr);
        if (bayt > 0) {
            sonuc.resize(std::size_t(bayt));
            WideCharToMultiByte(CP_UTF8, 0, tampon, int(uzunluk), sonuc.data(), bayt, nullptr, nullptr);
        }
    }
    if (tampon)
        LocalFree(tampon);
    // System messages usually end in a full stop and a line break, which would split the sentence:
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!sonuc.empty() && (sonuc.back() == '\n' || sonuc.back() == '\r' || sonuc.back() == ' ' || sonuc.back() == '.'))
        sonuc.pop_back();
    if (sonuc.empty())
        sonuc = "bilinmeyen sistem hatası";
    return sonuc;
}

std::string hata_metni(const char* adim, DWORD kod, const char* ne_yapmali)
{
    return std::string(adim) + ": " + sistem_aciklamasi(kod) + " (hata kodu " + std::to_string(kod) + "). " + ne_yapmali;
}

constexpr const char* yeniden_dene = "Biraz sonra yeniden deneyin.";

} // namespace

std::optional<std::string> dib_panoya_koy(const unsigned char* veri, std::size_t uzunluk, const PanoIslevleri& islevler)
{
    if (!veri || uzunluk == 0)
        return std::string("Panoya konacak resim verisi boş. Görseli yeniden oluşturun.");

    // The block is filled before the clipboard is opened, so that the clipboard, which the whole
    // desktop shares, is held only for the four calls.
    HGLOBAL blok = GlobalAlloc(GMEM_MOVEABLE, uzunluk);
    if (!blok)
        return hata_metni("Resim için bellek ayrılamadı", GetLastError(), "Başka programları kapatıp yeniden deneyin.");
    void* hedef = GlobalLock(blok);
    if (!hedef) {
        // Read before GlobalFree, which may overwrite the thread's last error.
        const DWORD kod = GetLastError();
        GlobalFree(blok);
        return hata_metni("Resim için ayrılan bellek kullanılamadı", kod, yeniden_dene);
    }
    std::memcpy(hedef, veri, uzunluk);
    GlobalUnlock(blok);

    if (!islevler.ac(nullptr)) {
        const DWORD kod = GetLastError();
        GlobalFree(blok);
        return hata_metni("Pano açılamadı, başka bir program panoyu kullanıyor olabilir", kod,
                          "O programı kapatıp yeniden deneyin.");
    }

    std::optional<std::string> hata;
    if (!islevler.bosalt()) {
        hata = hata_metni("Pano boşaltılamadı", GetLastError(), yeniden_dene);
    } else if (!islevler.veri_koy(CF_DIB, blok)) {
        hata = hata_metni("Resim panoya konamadı", GetLastError(), yeniden_dene);
    } else {
        // From here on the block belongs to the clipboard.
        blok = nullptr;
    }
    // `kapat` stands first in the condition so that it runs even after a failure; an earlier error
    // is kept over a closing one.
    if (!islevler.kapat() && !hata)
        hata = hata_metni("Pano kapatılamadı", GetLastError(), yeniden_dene);
    // Still set only when the clipboard did not take the block.
    if (blok)
        GlobalFree(blok);
    return hata;
}
