#pragma once

// The Windows half of the clipboard export: user32 and kernel32 only, no Qt, so that it builds
// with a bare Windows compiler and can be tried out on its own.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

// The four clipboard calls, replaceable so that tests can make any one of them fail.
struct PanoIslevleri {
    BOOL(WINAPI* ac)(HWND) = ::OpenClipboard;
    BOOL(WINAPI* bosalt)() = ::EmptyClipboard;
    HANDLE(WINAPI* veri_koy)(UINT, HANDLE) = ::SetClipboardData;
    BOOL(WINAPI* kapat)() = ::CloseClipboard;
};

// Replaces the whole clipboard with `veri` (a BITMAPINFOHEADER and its pixel rows) in the
// format CF_DIB. Returns nothing on success, otherwise a Turkish sentence (UTF-8) that names the
// failed step, the system's own reason and its code. Once the clipboard was opened it is
// closed again on every path.
std::optional<std::string> dib_panoya_koy(const unsigned char* veri, std::size_t uzunluk,
                                          const PanoIslevleri& islevler = {});
