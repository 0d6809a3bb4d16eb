// Helpers shared by the fuzz targets: stopping with a readable reason, and
// taking apart a displayed number so that its form can be checked.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pivek {

// Prints what went wrong and aborts, so that libFuzzer keeps the input that
// led here as a crash.
[[noreturn]] inline void FuzzFail(std::string_view what, std::string_view detail = {})
{
    std::fprintf(stderr, "\n*** pivek fuzz check failed: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "*** %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::fflush(stderr);
    std::abort();
}

// A text in quotes with its bytes escaped, for failure reports.
inline std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    out += '"';
    return out;
}

inline bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A displayed number taken apart: blanks, sign, digits before and after the
// decimal separator, and the exponent of the scientific form.
struct NumberText {
    size_t blanks = 0;
    bool negative = false;
    std::string integerDigits;
    bool hasSeparator = false;
    std::string fractionDigits;
    bool scientific = false;
    std::string exponentDigits; // without sign; the form writes no "+"
    bool negativeExponent = false;
    size_t characters = 0; // the separator counts as one character

    // The number in the C library's notation, for strtold.
    std::string CNotation() const
    {
        std::string s = negative ? "-" : "";
        s += integerDigits;
        if (!fractionDigits.empty()) s += "." + fractionDigits;
        if (scientific) s += (negativeExponent ? "e-" : "e") + exponentDigits;
        return s;
    }

    bool AllDigitsZero() const
    {
        for (char c : integerDigits + fractionDigits) {
            if (c != '0') return false;
        }
        return true;
    }
};

// Reads `text` as: blanks, an optional "-", one or more digits, optionally
// the separator and one or more digits, optionally "E", an optional "-" and
// one or more digits, and nothing else. Returns an empty text on success,
// otherwise why the text does not have that form.
inline std::string ReadNumberText(std::string_view text, std::string_view separator,
                                  NumberText& out)
{
    out = NumberText{};
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    out.blanks = i;
    if (i < n && text[i] == '-') {
        out.negative = true;
        ++i;
    }
    while (i < n && IsAsciiDigit(text[i])) out.integerDigits += text[i++];
    if (out.integerDigits.empty()) return "no digit before the separator";
    size_t separators = 0;
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        out.hasSeparator = true;
        ++separators;
        i += separator.size();
        while (i < n && IsAsciiDigit(text[i])) out.fractionDigits += text[i++];
        if (out.fractionDigits.empty()) return "separator without digits after it";
    }
    if (i < n && text[i] == 'E') {
        out.scientific = true;
        ++i;
        if (i < n && text[i] == '-') {
            out.negativeExponent = true;
            ++i;
        }
        while (i < n && IsAsciiDigit(text[i])) out.exponentDigits += text[i++];
        if (out.exponentDigits.empty()) return "exponent without digits";
    }
    if (i != n) return "unexpected character at byte " + std::to_string(i);
    out.characters = n - separators * separator.size() + separators;
    return {};
}

// True when `text` holds a number written with a minus sign whose digits are
// all zero ("-0", "-0.0", "-00,000"); such a number must be written without
// the sign.
inline bool HasNegativeZero(std::string_view text, std::string_view separator)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '-' || !IsAsciiDigit(text[i + 1])) continue;
        bool allZero = true;
        size_t j = i + 1;
        while (j < text.size()) {
            if (IsAsciiDigit(text[j])) {
                if (text[j] != '0') allZero = false;
                ++j;
            } else if (!separator.empty() && text.substr(j).starts_with(separator) &&
                       j + separator.size() < text.size() &&
                       IsAsciiDigit(text[j + separator.size()])) {
                j += separator.size();
            } else {
                break;
            }
        }
        if (allZero) return true;
    }
    return false;
}

} // namespace pivek
