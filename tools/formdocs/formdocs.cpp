// Fills the lists of the window's inputs into a document at build time: the
// manual pages, the AppStream file and the Windows read-mes name the inputs
// as src/form/content/inputnames.h does, in its order.
//
//   pivek_formdocs TEMPLATE OUTPUT
//
// copies TEMPLATE to OUTPUT and replaces there
//   {{count}}         the number of inputs, "10"
//   {{count-en}}      the number in English words, "ten"
//   {{count-de}}      the number in German words, "zehn"
//   {{names-en}}      "battery capacity, ..., frontal area and wind"
//   {{names-en-the}}  "the battery capacity, the ..., the frontal area and
//                     the wind"
//   {{names-de}}      "Akkukapazität, ..., Windfläche und Wind"
//   {{man-names}}     for a manual page: "battery capacity (Wh), ..., wind
//                     speed (km/h, positive for a head wind, ...)"
//   {{man-list}}      for a manual page: one numbered paragraph (.IP) per
//                     input, "battery capacity, Wh"
// The lines between "{{wrap WIDTH}}" and "{{end}}" are one paragraph: joined,
// filled in and broken anew into lines of at most WIDTH characters, indented
// as its first line. Line ends stay as the template has them (LF or CRLF).
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inputnames.h"
#include "wraptext.h"

using namespace pivek;

namespace {

// "a, b and c" in the language's "and".
std::string Listed(const std::vector<std::string>& items, std::string_view conjunction)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " " + std::string(conjunction) + " " : ", ";
        text += items[i];
    }
    return text;
}

// A text as a manual page's source writes it: hyphens as minus signs in
// words, the superscript two as a roff character.
std::string Roff(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-') {
            out += "\\-";
        } else if (text.substr(i).starts_with("²")) {
            out += "\\(S2";
            i += std::string_view("²").size() - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ManNames()
{
    std::vector<std::string> items;
    for (const InputNames& input : kInputNames) {
        std::string item(input.full);
        std::string brackets(input.unit);
        if (!input.note.empty())
            brackets += (brackets.empty() ? "" : ", ") + std::string(input.note);
        if (!brackets.empty()) item += " (" + brackets + ")";
        items.push_back(Roff(item));
    }
    return Listed(items, "and");
}

std::string ManList(std::string_view lineEnd)
{
    std::string list;
    int number = 0;
    for (const InputNames& input : kInputNames) {
        std::string item(input.full);
        if (!input.unit.empty()) item += ", " + std::string(input.unit);
        if (!input.note.empty()) item += " (" + std::string(input.note) + ")";
        if (number > 0) list += lineEnd;
        list += ".IP " + std::to_string(++number) + ". 4" + std::string(lineEnd) + Roff(item);
    }
    return list;
}

std::string Names(std::string_view InputNames::*name, std::string_view article,
                  std::string_view conjunction)
{
    std::vector<std::string> items;
    for (const InputNames& input : kInputNames) {
        items.push_back(std::string(article) + std::string(input.*name));
    }
    return Listed(items, conjunction);
}

std::string Filled(std::string line, std::string_view lineEnd)
{
    const std::pair<std::string_view, std::string> fields[] = {
        {"{{count}}", std::to_string(kEditCount)},
        {"{{count-en}}", std::string(kEditCountEnglish)},
        {"{{count-de}}", std::string(kEditCountGerman)},
        {"{{names-en}}", Names(&InputNames::english, "", "and")},
        {"{{names-en-the}}", Names(&InputNames::english, "the ", "and")},
        {"{{names-de}}", Names(&InputNames::german, "", "und")},
        {"{{man-names}}", ManNames()},
        {"{{man-list}}", ManList(lineEnd)},
    };
    for (const auto& [field, text] : fields) {
        for (size_t at = line.find(field); at != std::string::npos;
             at = line.find(field, at + text.size())) {
            line.replace(at, field.size(), text);
        }
    }
    if (line.find("{{") != std::string::npos) {
        throw std::runtime_error("unknown field in: " + line);
    }
    return line;
}

std::string Document(std::istream& in)
{
    std::string out;
    std::string line;
    bool wrapping = false;
    size_t width = 0;
    std::string indent;
    std::string paragraph;
    std::string_view lineEnd = "\n";
    while (std::getline(in, line)) {
        lineEnd = !line.empty() && line.back() == '\r' ? "\r\n" : "\n";
        if (lineEnd.size() == 2) line.pop_back();
        if (line.starts_with("{{wrap ")) {
            width = std::stoul(line.substr(7));
            wrapping = true;
            paragraph.clear();
            indent.clear();
            continue;
        }
        if (wrapping && line == "{{end}}") {
            std::string lines = WrapText(Filled(paragraph, lineEnd), width, indent);
            if (lineEnd.size() == 2) {
                for (size_t at = lines.find('\n'); at != std::string::npos;
                     at = lines.find('\n', at + 2)) {
                    lines.insert(at, "\r");
                }
            }
            out += lines;
            wrapping = false;
            continue;
        }
        if (wrapping) {
            const size_t start = line.find_first_not_of(' ');
            if (paragraph.empty() && start != std::string::npos) indent = line.substr(0, start);
            if (start == std::string::npos) continue;
            paragraph += (paragraph.empty() ? "" : " ") + line.substr(start);
            continue;
        }
        out += Filled(line, lineEnd) + std::string(lineEnd);
    }
    if (wrapping) throw std::runtime_error("{{wrap}} without {{end}}");
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: pivek_formdocs TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "pivek_formdocs: cannot read " << argv[1] << '\n';
        return 1;
    }
    try {
        const std::string text = Document(in);
        std::ofstream out(argv[2], std::ios::binary);
        out << text;
        if (!out.flush()) {
            std::cerr << "pivek_formdocs: cannot write " << argv[2] << '\n';
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "pivek_formdocs: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
