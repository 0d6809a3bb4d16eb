// The probe's command on the labels' letters: each label holds its text
// whole, and the screen shows it as the probe draws it.
#include "probe.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <tuple>

#include "canvas.h"
#include "labeltext.h"
#include "userinput.h"
#include "win32windowsystem.h"

namespace pivek::winprobe {

using win32window::Canvas;

namespace {

// A label's text as the label draws it, in `font`, in black on white from the
// top left corner of a canvas: the rectangle of the pixels its letters cover.
RECT InkOf(const std::wstring& text, HFONT font)
{
    TEXTMETRICW metrics{};
    int width = 0;
    {
        const Canvas probe(1, 1);
        const HGDIOBJ old = SelectObject(probe.Dc(), font);
        GetTextMetricsW(probe.Dc(), &metrics);
        SIZE size{};
        GetTextExtentPoint32W(probe.Dc(), text.c_str(), int(text.size()), &size);
        width = int(size.cx);
        SelectObject(probe.Dc(), old);
    }
    // Room around the text for whatever reaches beyond its cell.
    const int margin = 2 * int(metrics.tmHeight) + 8;
    const Canvas canvas(width + 2 * margin, int(metrics.tmHeight) + 2 * margin);
    canvas.Clear();
    const HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    SetTextAlign(canvas.Dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetViewportOrgEx(canvas.Dc(), margin, margin, nullptr);
    win32window::LabelText(canvas.Dc(), text).Draw(canvas.Dc(), -margin, canvas.Width());
    SelectObject(canvas.Dc(), old);
    RECT ink{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.At(x, y) == 0xFFFFFF) continue;
            ink.left = std::min<LONG>(ink.left, x - margin);
            ink.top = std::min<LONG>(ink.top, y - margin);
            ink.right = std::max<LONG>(ink.right, x - margin + 1);
            ink.bottom = std::max<LONG>(ink.bottom, y - margin + 1);
        }
    }
    if (ink.left > ink.right) return {0, 0, 0, 0}; // nothing drawn: blanks
    return ink;
}

// How many pixels of a label on the screen differ from its text drawn as the
// label draws it, in `font`, in the window's text colour on its background.
int DifferencesOnScreen(HWND label, const std::wstring& text, HFONT font)
{
    RECT r;
    GetWindowRect(label, &r);
    const Canvas shown(r.right - r.left, r.bottom - r.top);
    const Canvas drawn(shown.Width(), shown.Height());
    const HDC screen = GetDC(nullptr);
    BitBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    SetDCBrushColor(drawn.Dc(), GetSysColor(COLOR_BTNFACE));
    const RECT all{0, 0, drawn.Width(), drawn.Height()};
    FillRect(drawn.Dc(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const HGDIOBJ old = SelectObject(drawn.Dc(), font);
    SetBkMode(drawn.Dc(), TRANSPARENT);
    SetTextColor(drawn.Dc(), GetSysColor(COLOR_WINDOWTEXT));
    SetTextAlign(drawn.Dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    win32window::LabelText(drawn.Dc(), text).Draw(drawn.Dc(), 0, drawn.Width());
    SelectObject(drawn.Dc(), old);
    int differences = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) differences += shown.At(x, y) != drawn.At(x, y);
    }
    return differences;
}

// Every label holds the letters of its text: drawn in the label's font on a
// screen of this density (the window font, the summary lines' font scaled as
// the layout is) as the label draws it, the pixels that they cover lie inside
// the label. And what the screen shows of each label in view that has the

} // namespace

void Probe::Unclipped(int dpi)
{
    NeedWindow();
    const HDC screen = GetDC(nullptr);
    const int probeDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    Expect(probeDpi == dpi, "the probe runs at " + std::to_string(probeDpi) + " dpi, not " +
                                std::to_string(dpi) + ": its fonts are not pivek's");
    const double density = dpi / double(USER_DEFAULT_SCREEN_DPI);
    const FontStyle windowFont = LayoutScale::ScreenFont(kWindowFont, density);
    const HFONT window = win32window::CreateWindowFont(windowFont);
    int line = 0;
    {
        const Canvas canvas(1, 1);
        const HGDIOBJ old = SelectObject(canvas.Dc(), window);
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas.Dc(), &metrics);
        line = int(metrics.tmHeight);
        SelectObject(canvas.Dc(), old);
    }
    const LayoutScale scale =
        density == 1.0 ? LayoutScale() : LayoutScale(density, kLayoutLineHeight, line);
    const HFONT summary = win32window::CreateWindowFont(scale.Scale(kSummaryFont));
    RECT client{};
    GetClientRect(form_, &client);
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    int failures = 0;
    int checked = 0;
    std::vector<std::tuple<std::string, HWND, std::wstring>> onScreen;
    for (const ControlRow& row : kControls) {
        if (row.Kind() == ControlKind::Edit) continue;
        const std::string name(row.name);
        const HWND label = Control(name);
        const std::wstring text = TextOf(label);
        const RECT r = ClientRectOf(label);
        const HFONT font = row.font == FontRole::Summary ? summary : window;
        const RECT ink = InkOf(text, font);
        const LONG width = r.right - r.left;
        const LONG height = r.bottom - r.top;
        ++checked;
        if (ink.left < 0 || ink.top < 0 || ink.right > width || ink.bottom > height) {
            ++failures;
            Info("clipped " + name + " " + Quote(text) + ": its letters take " + RectText(ink) +
                 ", the label is " + std::to_string(width) + " x " + std::to_string(height));
        }
        RECT onTheScreen;
        GetWindowRect(label, &onTheScreen);
        RECT seen;
        IntersectRect(&seen, &onTheScreen, &client);
        if (row.link.role != ControlLink::Role::Result && EqualRect(&seen, &onTheScreen)) {
            onScreen.emplace_back(name, label, text);
        }
    }
    // What the screen shows, once pivek has painted it, with no hint over it.
    MoveMouse({5, 5});
    Expect(
        WaitFor([this] { return TopLevelWindows(process_.dwProcessId, TOOLTIPS_CLASSW).empty(); }),
        "a hint stays over the window");
    std::vector<int> differences(onScreen.size());
    WaitFor([&] {
        for (size_t i = 0; i < onScreen.size(); ++i) {
            const auto& [name, label, text] = onScreen[i];
            differences[i] = DifferencesOnScreen(label, text, window);
        }
        return std::all_of(differences.begin(), differences.end(), [](int d) { return d == 0; });
    });
    for (size_t i = 0; i < onScreen.size(); ++i) {
        if (differences[i] == 0) continue;
        const auto& [name, label, text] = onScreen[i];
        ++failures;
        Info("on the screen " + name + " " + Quote(text) + " shows " +
             std::to_string(differences[i]) + " pixels other than its text drawn whole");
    }
    DeleteObject(summary);
    DeleteObject(window);
    Expect(failures == 0, std::to_string(failures) + " of " + std::to_string(checked) +
                              " labels cut letters off at " + std::to_string(dpi) + " dpi");
    Info(std::to_string(checked) + " labels hold their letters at " + std::to_string(dpi) +
         " dpi (window font " + std::to_string(windowFont.pixelHeight) + " pixels), " +
         std::to_string(onScreen.size()) + " of them in view as drawn");
}

} // namespace pivek::winprobe
