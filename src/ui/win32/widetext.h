// Texts between pivek's UTF-8 and the UTF-16 of the Windows API. Every
// window, control and message box is driven through the wide-character
// functions, so that ä, ö, ü, ° and ² show whatever the system's code page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace pivek::win32window {

// A text of a code page to UTF-16.
inline std::wstring ToWide(std::string_view text, UINT codePage)
{
    if (text.empty()) return {};
    const int size = int(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

// UTF-8 to UTF-16; a byte that is not UTF-8 becomes U+FFFD.
inline std::wstring Widen(std::string_view utf8)
{
    return ToWide(utf8, CP_UTF8);
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
inline std::string Narrow(std::wstring_view wide)
{
    if (wide.empty()) return {};
    const int size = int(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The text of a window or control.
inline std::wstring WindowText(HWND window)
{
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

} // namespace pivek::win32window
