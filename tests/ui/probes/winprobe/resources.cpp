// The probe's command on the program file's resources: icon, manifest and
// version.
#include "probe.h"

#include <fstream>
#include <string_view>

#include "pivekversion.h"
#include <fstream>

namespace pivek::winprobe {

namespace {

#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes 14 bytes with id at offset 12. With default alignment it would
// take 16, and every entry after the first would be read from the wrong place.
struct IconDirectoryEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
// The 6-byte head is followed directly by count entries. The array's length of 1 only marks where
// they begin.
struct IconDirectory {
    WORD reserved, type, count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

// Finds, loads and locks the resource, then returns a view into the module's own mapping without
// copying. The view is good only until the module is freed; a resource that is not found gives an
// empty one.
std::string_view ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    const HRSRC info = FindResourceW(module, name, type);
    if (info == nullptr) return {};
    const HGLOBAL data = LoadResource(module, info);
    return {static_cast<const char*>(LockResource(data)), SizeofResource(module, info)};
}

} // namespace

void Probe::Resources(const std::string& exe, const std::string& png)
{
    // Mapped as data, the program file runs none of its code here.
    const HMODULE module = LoadLibraryExW(
        Widen(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    Expect(module != nullptr, "cannot open " + exe);
    const std::string_view group = ResourceBytes(module, L"MAINICON", RT_GROUP_ICON);
    Expect(!group.empty(), "no icon MAINICON");
    const auto* directory = reinterpret_cast<const IconDirectory*>(group.data());
    std::string sizes;
    for (int i = 0; i < directory->count; ++i) {
        const IconDirectoryEntry& entry = directory->entries[i];
        // The width is a single byte, which cannot hold 256, so an entry stores 0 for that size.
        const int size = entry.width == 0 ? 256 : entry.width;
        // The group holds no pixels: each entry's id names a separate RT_ICON resource.
        const std::string_view image = ResourceBytes(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        Expect(entry.bitCount == 32, "icon image " + std::to_string(size) + " is not 32-bit");
        if (size == 256) {
            Expect(image.starts_with("\x89PNG\r\n\x1a\n"), "the 256-pixel image is no PNG");
            // Binary mode keeps the line feeds in the PNG data from being expanded.
            std::ofstream(png, std::ios::binary).write(image.data(), std::streamsize(image.size()));
        } else {
            const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
            Expect(header->biSize == sizeof(BITMAPINFOHEADER) && header->biBitCount == 32 &&
                       header->biWidth == size,
                   "icon image " + std::to_string(size) + " is no 32-bit bitmap");
        }
        // Sizes are joined in directory order: "256", then "256 48". The comparison after the loop
        // therefore checks the order as well as the set.
        sizes += (sizes.empty() ? "" : " ") + std::to_string(size);
    }
    Expect(sizes == "256 48 32 24 16", "icon images " + sizes);
    Info("icon MAINICON: " + sizes);

    const std::string_view manifest = ResourceBytes(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    Expect(manifest.find("PerMonitorV2") != std::string_view::npos &&
               manifest.find("Microsoft.Windows.Common-Controls") != std::string_view::npos,
           "the manifest asks for no per-monitor awareness or common controls");
    // Ends the life of the views group and manifest, so both are read before this. The version
    // checks below open the file by name and need no module.
    FreeLibrary(module);

    const std::wstring file = Widen(exe);
    DWORD ignored = 0;
    // A size of 0 means no version information; the empty buffer then skips the read below.
    std::vector<char> version(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    Expect(!version.empty() &&
               GetFileVersionInfoW(file.c_str(), 0, DWORD(version.size()), version.data()),
           "no version resource");
    // Looks a name up under language 0407 (German) and code page 04B0 (Unicode). The text found
    // lies inside version, so it is copied out; a missing name gives an empty string.
    const auto value = [&version](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
        if (!VerQueryValueW(version.data(), path.c_str(), reinterpret_cast<void**>(&text),
                            &length) ||
            text == nullptr) {
            return std::wstring();
        }
        return std::wstring(text);
    };
    Expect(value(L"ProductName") == L"Pivek", "product name " + Quote(value(L"ProductName")));
    Expect(value(L"ProductVersion") == Widen(PIVEK_VERSION),
           "product version " + Quote(value(L"ProductVersion")));
    Expect(!value(L"FileDescription").empty(), "no file description");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    Expect(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length),
           "no fixed version");
    // Each DWORD packs two numbers: 1.2.3 has 0x00010002 in the MS part and 3 in the LS part's
    // high word. The fourth number, in the low word, is not compared.
    Expect(HIWORD(fixed->dwFileVersionMS) == PIVEK_VERSION_MAJOR &&
               LOWORD(fixed->dwFileVersionMS) == PIVEK_VERSION_MINOR &&
               HIWORD(fixed->dwFileVersionLS) == PIVEK_VERSION_PATCH,
           "file version differs from " PIVEK_VERSION);
    Info("version: " + Narrow(value(L"ProductName")) + " " + Narrow(value(L"ProductVersion")) +
         ", " + Narrow(value(L"FileDescription")) + ", " + Narrow(value(L"CompanyName")));
}

} // namespace pivek::winprobe
