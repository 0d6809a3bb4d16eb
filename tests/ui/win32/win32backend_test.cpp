// The Win32 backend's services that need no window: texts between UTF-8
// and UTF-16, the application's title from the program file's name with the
// system's lower case, and the decimal separator of the regional settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "toolkit.h"
#include "utilstr.h"
#include "widetext.h"
#include "win32windowsystem.h"

using namespace pivek;
using namespace pivek::win32window;

namespace {

struct TextCase {
    const char* utf8;
    const wchar_t* utf16;
};

// The window's texts with their umlauts, degree and superscript signs.
class WideTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(WideTextTest, ConvertsBothWays)
{
    EXPECT_EQ(Widen(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(Narrow(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    WindowTexts, WideTextTest,
    testing::Values(TextCase{"", L""}, TextCase{"500", L"500"},
                    TextCase{"Akku Kapazit\xC3\xA4t  E", L"Akku Kapazit\u00E4t  E"},
                    TextCase{"H\xC3\xB6henmeter  h", L"H\u00F6henmeter  h"},
                    TextCase{"km/h (+Gegenwind,  -R\xC3\xBC"
                             "ckenwind)",
                             L"km/h (+Gegenwind,  -R\u00FCckenwind)"},
                    TextCase{"\xC2\xB0", L"\u00B0"}, TextCase{"m\xC2\xB2", L"m\u00B2"},
                    TextCase{"Gleitkomma\xC3\xBC"
                             "berlauf.",
                             L"Gleitkomma\u00FCberlauf."},
                    // outside the basic plane: a surrogate pair
                    TextCase{"\xF0\x9F\x9A\xB2", L"\U0001F6B2"}));

TEST(WideText, BrokenTextsBecomeReplacementCharacters)
{
    EXPECT_EQ(Widen("1\xFF"
                    "2"),
              L"1\uFFFD2");
    EXPECT_EQ(Narrow(std::wstring(L"1") + wchar_t(0xD800) + L"2"), "1\xEF\xBF\xBD"
                                                                   "2");
}

// One application object for the tests below: it opens the Win32 backend.
class Win32SystemTest : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "win32_backend_tests";
        static char* argv[] = {name, nullptr};
        application = new TApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete application;
        application = nullptr;
    }
    static inline TApplication* application = nullptr;
};

TEST_F(Win32SystemTest, TitleFromTheProgramFileWithTheSystemsLowerCase)
{
    struct Case {
        const char* file;
        const char* title;
    };
    for (const Case& c :
         {Case{"C:\\Programme\\Pivek\\pivek.exe", "pivek"},
          Case{"C:\\Programme\\Pivek\\PIVEK.EXE", "Pivek"},
          Case{"Z:/home/rider/Pivek.Exe", "Pivek"}, Case{"D:\\pivek.calc.exe", "pivek"},
          Case{"\\\\server\\share\\\xC3\x84RGER.EXE", "\xC3\x84rger"},
          Case{"E:\\GR\xC3\x96\xC3\x9F"
               "E.EXE",
               "Gr\xC3\xB6\xC3\x9F"
               "e"}}) {
        EXPECT_EQ(TApplication::TitleFromFileName(c.file), c.title) << c.file;
    }
    // This program's own file.
    EXPECT_EQ(TApplication::Title(), "win32_backend_tests");
}

// The separator of the thread's locale as the regional settings give it, in
// UTF-8 whatever the code page; PIVEK_EXPECTED_SEPARATOR names the one that
// the test's locale or the user's own choice has, read in UTF-16 so that a
// symbol beyond the code page arrives whole (own_decimal_symbol.sh).
TEST_F(Win32SystemTest, DecimalSeparatorOfTheThreadsLocale)
{
    wchar_t wide[8] = {};
    ASSERT_GT(GetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, wide, 8), 1);
    EXPECT_EQ(application->System().DecimalSeparator(), Narrow(wide));
    EXPECT_EQ(DecimalSeparator(), Narrow(wide));
    if (const wchar_t* expected = _wgetenv(L"PIVEK_EXPECTED_SEPARATOR")) {
        EXPECT_EQ(DecimalSeparator(), Narrow(expected));
    }
}

} // namespace

namespace {

// What the system made of a font of the window's family.
struct Obtained {
    std::wstring face;
    int characterHeight;
    bool bold;
};

Obtained Measure(const FontStyle& style)
{
    const HFONT font = CreateWindowFont(style);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return {face, int(metrics.tmHeight - metrics.tmInternalLeading),
            metrics.tmWeight >= FW_SEMIBOLD};
}

// The heights the window asks for on screens of 96 to 192 dpi exist: the
// window font and the summary lines' bold one at 96 dpi in "MS Sans Serif",
// the heights that bitmap face lacks in a scalable one.
TEST(WindowFont, EveryAskedHeightIsTheHeightObtained)
{
    EXPECT_EQ(Measure(kWindowFont).face, kWindowFace);
    EXPECT_EQ(Measure(kSummaryFont).face, kWindowFace);
    for (const double density : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const FontStyle& design : {kWindowFont, kSummaryFont}) {
            const FontStyle asked = LayoutScale::ScreenFont(design, density);
            const Obtained got = Measure(asked);
            EXPECT_EQ(got.characterHeight, asked.pixelHeight)
                << Narrow(got.face) << " at " << density * 96 << " dpi";
            EXPECT_EQ(got.bold, asked.bold) << Narrow(got.face) << " at " << density * 96 << " dpi";
        }
    }
}

} // namespace
