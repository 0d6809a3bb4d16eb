// form-facts: writes the window's description (src/form/pivekform.h) for the
// tests that are not C++: what the window must show is read from here, not
// written down a second time in the tests.
//
//   form-facts --json    everything, as JSON (the browser tests of the web page,
//                        the AT-SPI check)
//   form-facts --shell   assignments for a shell script's eval: the window's
//                        title and bounds, every control's place and size,
//                        the edit boxes' start-up texts, the colours

#include <cstdio>
#include <string>
#include <string_view>

#include "narrowlayout.h"
#include "pivekform.h"

using namespace pivek;

namespace {

// A text in single quotes for the shell.
std::string Shell(std::string_view text)
{
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* RoleName(ControlLink::Role role)
{
    switch (role) {
    case ControlLink::Role::EditBox:
        return "edit";
    case ControlLink::Role::InputLabel:
        return "caption";
    case ControlLink::Role::Result:
        return "result";
    case ControlLink::Role::Fixed:
        return "fixed";
    }
    return "";
}

// The texts and hint that the window gives the control once FormCreate has run.
std::string ShownText(const ControlRow& row)
{
    if (row.link.role == ControlLink::Role::InputLabel) {
        return std::string(CaptionOf(EditId(row.link.index)).text);
    }
    return std::string(row.text);
}

std::string ShownHint(const ControlRow& row)
{
    if (!row.showHint) return {};
    if (row.link.role == ControlLink::Role::InputLabel) {
        return std::string(CaptionOf(EditId(row.link.index)).hint);
    }
    for (const LabelHint& hint : kFurtherHints) {
        if (hint.label == row.link) return std::string(hint.hint);
    }
    return {};
}

std::string ShellFacts()
{
    std::string out = "form_title=" + Shell(kFormTitle) + "\n";
    // left top width height, as the window system reports the outer window
    out += "form_bounds='" + std::to_string(kFormBounds.left) + " " +
           std::to_string(kFormBounds.top) + " " + std::to_string(kFormBounds.width) + " " +
           std::to_string(kFormBounds.height) + "'\n";
    // left top width height in the client area; a width of 0: fits its text
    for (const ControlRow& row : kControls) {
        out += "rect_" + std::string(row.name) + "='" + std::to_string(row.left) + " " +
               std::to_string(row.top) + " " + std::to_string(row.width) + " " +
               std::to_string(row.height) + "'\n";
    }
    for (EditId id : kAllEdits) {
        out += "start_" + std::string(EditName(id)) + "=" + Shell(InitialEditText(id)) + "\n";
    }
    // red green blue
    for (const ColourInfo& c : kColours) {
        out += "rgb_" + std::string(c.name) + "='" + std::to_string(c.rgb.red) + " " +
               std::to_string(c.rgb.green) + " " + std::to_string(c.rgb.blue) + "'\n";
    }
    return out;
}

std::string JsonFacts()
{
    std::string out = "{\n";
    out += "  \"title\": " + Json(kFormTitle) + ",\n";
    out += "  \"windowWidth\": " + std::to_string(kFormBounds.width) + ",\n";
    out += "  \"controls\": [\n";
    for (size_t i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        const FontStyle font = FontOf(row.font);
        const GridCell cell = NarrowCell(row.link);
        out += "    {\"name\": " + Json(row.name) + ", \"role\": \"" + RoleName(row.link.role) +
               "\", \"index\": " + std::to_string(row.link.index) +
               ", \"left\": " + std::to_string(row.left) + ", \"top\": " + std::to_string(row.top) +
               ", \"width\": " + std::to_string(row.width) +
               ", \"height\": " + std::to_string(row.height) + ", \"align\": \"" +
               (row.alignment == TextAlignment::Right ? "right" : "left") +
               "\", \"fontPx\": " + std::to_string(font.pixelHeight) +
               ", \"bold\": " + (font.bold ? "true" : "false") +
               ", \"text\": " + Json(ShownText(row)) + ", \"hint\": " + Json(ShownHint(row)) +
               ", \"tab\": " + std::to_string(row.tab) + ", \"narrow\": [" +
               std::to_string(cell.line) + ", " + std::to_string(cell.column) + ", " +
               std::to_string(cell.span) + "]";
        if (row.link.role == ControlLink::Role::EditBox) {
            out += ", \"accessibleName\": " + Json(AccessibleEditName(EditId(row.link.index)));
        }
        out += i + 1 < kControls.size() ? "},\n" : "}\n";
    }
    out += "  ],\n  \"results\": [";
    for (ResultLabel id : kAllResultLabels) {
        out += (Index(id) ? ", " : "") + Json(LabelName(id));
    }
    out += "],\n  \"edits\": [";
    for (EditId id : kAllEdits) {
        out += (Index(id) ? ", " : "") + Json(EditName(id));
    }
    out += "],\n  \"colours\": {";
    for (const ColourInfo& c : kColours) {
        out += (c.colour == kColours.front().colour ? "" : ", ") + Json(c.name) + ": {\"rgb\": [" +
               std::to_string(c.rgb.red) + ", " + std::to_string(c.rgb.green) + ", " +
               std::to_string(c.rgb.blue) + "], \"words\": " + Json(c.words) + "}";
    }
    out += "}\n}\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view format = argc == 2 ? argv[1] : "";
    if (format != "--json" && format != "--shell") {
        std::fputs("usage: form-facts --json | --shell\n", stderr);
        return 2;
    }
    const std::string out = format == "--json" ? JsonFacts() : ShellFacts();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
