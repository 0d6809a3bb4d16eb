// The component layer and the main window without any window system: a
// recording stand-in plays the window system's part, so that what every
// backend shares (building the window from its description, FormCreate's
// order, label sizes, the scaling of the layout, the activation rule, the
// tab order, the text colour on a label's own background, the area that the
// scroll bars reach, the decimal separator, the handlers and the error box)
// is checked on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculate.h"
#include "memorywindow.h"
#include "piveku.h"
#include "regionalseparator.h"
#include "resultannouncer.h"
#include "toolkit.h"
#include "utilstr.h"

using namespace pivek;

namespace {

// Everything the components told the stand-in, in order, as "what name arg".
std::vector<std::string> calls;
void Record(const std::string& what, std::string_view name, std::string_view arg = {})
{
    calls.push_back(what + " " + std::string(name) + (arg.empty() ? "" : " " + std::string(arg)));
}

// A font's text: every byte 6 pixels wide per 11 pixels of character
// height; a line 13 pixels per 11.
struct FakeFont {
    // A font of fixed sizes has no line lower than its smallest one.
    static inline int smallestLine = 0;
    static int Width(const FontStyle& f, std::string_view text)
    {
        return int(text.size()) * 6 * f.pixelHeight / 11;
    }
    static int Height(const FontStyle& f)
    {
        return std::max(13 * f.pixelHeight / 11, smallestLine);
    }
};

struct FakeLabel : LabelPeer {
    std::string name, text, hint, description;
    Rect bounds{};
    FontStyle font{};
    std::optional<Rgb> colour, textColour;
    void SetName(std::string_view n) override { name = n; }
    void SetBounds(const Rect& b) override { bounds = b; }
    void SetFont(const FontStyle& f) override { font = f; }
    void SetText(std::string_view t) override
    {
        text = t;
        Record("text", name, t);
    }
    void SetColour(Rgb background, Rgb text) override
    {
        colour = background;
        textColour = text;
    }
    void SetHint(std::string_view h) override
    {
        hint = h;
        Record("hint", name, h);
    }
    TextExtent MeasureText(std::string_view t) override
    {
        return {FakeFont::Width(font, t), FakeFont::Height(font)};
    }
    void SetDescription(std::string_view d) override { description = d; }
};

struct FakeEdit : EditPeer {
    std::string name, text, accessibleName, description;
    Rect bounds{};
    FontStyle font{};
    void SetName(std::string_view n) override { name = n; }
    void SetBounds(const Rect& b) override { bounds = b; }
    void SetFont(const FontStyle& f) override { font = f; }
    void SetText(std::string_view t) override { text = t; }
    std::string Text() override { return text; }
    void Focus() override { Record("focus", name); }
    void SetAccessibleName(std::string_view n) override { accessibleName = n; }
    void SetDescription(std::string_view d) override { description = d; }
};

struct FakeForm : FormPeer {
    static inline double density = 1.0;
    std::string name, title;
    // Every scroll area the form was given, in order.
    std::vector<AreaSize> areas;
    std::vector<FakeLabel*> labels;
    std::vector<FakeEdit*> edits;
    void SetName(std::string_view n) override { name = n; }
    void SetTitle(std::string_view t) override
    {
        title = t;
        Record("title", name, t);
    }
    void SetOuterBounds(const WindowBounds&) override {}
    double DensityRatio() override { return density; }
    int TextHeight(const FontStyle& f) override { return FakeFont::Height(f); }
    void SetWindowFont(const FontStyle&) override {}
    std::unique_ptr<LabelPeer> CreateLabel(TLabel&) override
    {
        auto label = std::make_unique<FakeLabel>();
        labels.push_back(label.get());
        return label;
    }
    std::unique_ptr<EditPeer> CreateEdit(TEdit&) override
    {
        auto edit = std::make_unique<FakeEdit>();
        edits.push_back(edit.get());
        return edit;
    }
    void SetScrollArea(const AreaSize& area) override { areas.push_back(area); }
    void Show() override {}
    std::vector<std::string> announced;
    void Announce(std::string_view text) override
    {
        announced.emplace_back(text);
        Record("announce", name, text);
    }
};

// A timer whose interval passes when the test says so (Pass).
struct FakeTimer : TimerPeer {
    static inline std::vector<FakeTimer*> all;
    TTimer& owner;
    int interval = 0;
    int starts = 0;
    bool counting = false;
    explicit FakeTimer(TTimer& t) : owner(t) { all.push_back(this); }
    ~FakeTimer() override { std::erase(all, this); }
    void Start(int milliseconds) override
    {
        interval = milliseconds;
        ++starts;
        counting = true;
    }
    void Stop() override { counting = false; }
    // The interval has passed: the system reports it if the count is on.
    void Pass()
    {
        if (!counting) return;
        counting = false;
        owner.Elapsed();
    }
    static FakeTimer& Of(const TTimer& timer)
    {
        for (FakeTimer* t : all) {
            if (&t->owner == &timer) return *t;
        }
        throw std::logic_error("no peer for this timer");
    }
};

struct ErrorBox {
    std::string title, message;
};

struct FakeSystem : WindowSystem {
    static inline std::vector<ErrorBox> boxes;
    // What the regional settings say.
    static inline std::string separator;
    std::unique_ptr<FormPeer> CreateForm(TForm&) override { return std::make_unique<FakeForm>(); }
    std::unique_ptr<TimerPeer> CreateTimer(TTimer& timer) override
    {
        return std::make_unique<FakeTimer>(timer);
    }
    std::string ProgramFile() override { return "/opt/bin/PIVEK.bin"; }
    std::string LowerCase(std::string_view text) override
    {
        std::string lower(text);
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }
    std::string DecimalSeparator() override { return separator; }
    void ShowErrorBox(std::string_view title, std::string_view message) override
    {
        boxes.push_back({std::string(title), std::string(message)});
    }
    void UseProgramIcon() override {}
    int Run() override { return 0; }
};

FakeForm& PeerOf(const TForm& form)
{
    return static_cast<FakeForm&>(form.Peer());
}
FakeEdit& PeerOf(const TEdit& edit)
{
    return static_cast<FakeEdit&>(edit.Peer());
}
FakeLabel& PeerOf(const TLabel& label)
{
    return static_cast<FakeLabel&>(label.Peer());
}

// The window as the in-memory window computes it from the same edit texts.
MemoryWindow Expected(const std::vector<std::pair<EditId, std::string>>& typed = {})
{
    MemoryWindow window;
    ModelState state;
    Calculate(state, window);
    for (const auto& [id, text] : typed) {
        window.edit(id) = text;
        Calculate(state, window);
    }
    return window;
}

class Toolkit : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "toolkit_test";
        static char* argv[] = {name, nullptr};
        application = new TApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete application;
        application = nullptr;
    }
    void SetUp() override
    {
        calls.clear();
        FakeSystem::boxes.clear();
        FakeForm::density = 1.0;
        FakeFont::smallestLine = 0;
        FakeSystem::separator.clear();
    }

    static inline TApplication* application = nullptr;
};

} // namespace

std::unique_ptr<WindowSystem> pivek::OpenWindowSystem(TApplication&, int&, char**)
{
    return std::make_unique<FakeSystem>();
}

namespace {

TEST(ToolkitRules, TitleFromTheProgramFile)
{
    const auto lower = [](std::string_view text) {
        std::string s(text);
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"/usr/local/bin/pivek", "pivek"},
        {"PIVEK.EXE", "Pivek"},
        {"/usr/bin/Pivek", "Pivek"},
        {"/opt/pivek.tar.gz", "pivek"},
        {"/opt/v1.2/pIVEK", "pivek"},
        {"/x/.hidden", ""},
        // The first letter is one character however many bytes it takes.
        {"/x/\xC3\x9C"
         "BER",
         "\xC3\x9C"
         "ber"},
    };
    for (const auto& c : cases) EXPECT_EQ(TitleFromFileName(c.file, lower), c.title) << c.file;
}

TEST(ToolkitRules, ErrorMessageEndsInOneFullStop)
{
    EXPECT_EQ(ErrorBoxMessage("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
    EXPECT_EQ(ErrorBoxMessage("Schon zu Ende."), "Schon zu Ende.");
    EXPECT_EQ(ErrorBoxMessage(""), ".");
}

TEST(ToolkitRules, ActivationOnlyWhenTheProgramsFocusedFormChanges)
{
    ActivationRule rule;
    int main = 0;
    int other = 0;
    using O = ActivationRule::Outcome;
    EXPECT_EQ(rule.ReceivedFocus(&main), O::First);
    // Another program, a minimised window, a closed message box: the same
    // form gets the focus back.
    EXPECT_EQ(rule.ReceivedFocus(&main), O::None);
    EXPECT_EQ(rule.ReceivedFocus(&other), O::First);
    EXPECT_EQ(rule.ReceivedFocus(&main), O::Again);
    EXPECT_EQ(rule.ReceivedFocus(&main), O::None);
    rule.Forget(&other);
    EXPECT_EQ(rule.ReceivedFocus(&main), O::None);
    EXPECT_EQ(rule.ReceivedFocus(&other), O::First);
}

TEST(ToolkitRules, LayoutScalesByTheLineHeightOnlyOffNinetySixDpi)
{
    // 96 dpi: 1:1 whatever the font measures.
    const LayoutScale same(1.0, 13, 17);
    EXPECT_EQ(same.Scale(605), 605);
    EXPECT_EQ(same.Scale(kSummaryFont), kSummaryFont);
    // 144 dpi: the window font at 17 pixels; lines of 15 instead of 13.
    EXPECT_EQ(LayoutScale::ScreenFont(kWindowFont, 1.5), (FontStyle{17, false}));
    const LayoutScale denser(1.5, 13, 15);
    EXPECT_EQ(denser.Scale(176), 203); // 176 * 15 / 13 = 203.08
    EXPECT_EQ(denser.Scale(26), 30);
    EXPECT_EQ(denser.Scale(kSummaryFont), (FontStyle{18, true})); // 18.46
}

TEST(ToolkitRules, LabelsKeepTheirLeftOrRightEdge)
{
    const Rect placed{100, 20, 40, 13};
    EXPECT_EQ(FitLabelBounds(placed, TextAlignment::Left, {70, 15}), (Rect{100, 20, 70, 15}));
    EXPECT_EQ(FitLabelBounds(placed, TextAlignment::Right, {70, 15}), (Rect{70, 20, 70, 15}));
    EXPECT_EQ(MeasuredText(""), " ");
    EXPECT_EQ(MeasuredText("x"), "x");
}

TEST(ToolkitRules, TextOnAColourIsBlackOrWhiteWhicheverContrastsMore)
{
    // Contrast ratios to one decimal, as published for these pairs.
    const auto ratio = [](Rgb a, Rgb b) { return std::round(ContrastRatio(a, b) * 10) / 10; };
    EXPECT_EQ(ratio(kBlack, kWhite), 21.0);
    EXPECT_EQ(ratio(kWhite, kWhite), 1.0);
    EXPECT_EQ(TextColourOn(kBlack), kWhite);
    EXPECT_EQ(TextColourOn(kWhite), kBlack);
    const struct {
        NamedColour background;
        Rgb text;
        double ratio;      // of the text chosen
        double otherRatio; // of the other one
    } cases[] = {
        // Black on the green would read at 4.1:1 only, below the 4.5:1 that
        // text of normal size needs.
        {NamedColour::clGreen, kWhite, 5.1, 4.1},
        {NamedColour::clYellow, kBlack, 19.6, 1.1},
        {NamedColour::clRed, kBlack, 5.3, 4.0},
    };
    for (const auto& c : cases) {
        const Rgb background = ColourRgb(c.background);
        const Rgb other = c.text == kBlack ? kWhite : kBlack;
        EXPECT_EQ(TextColourOn(background), c.text) << ColourName(c.background);
        EXPECT_EQ(ratio(c.text, background), c.ratio) << ColourName(c.background);
        EXPECT_EQ(ratio(other, background), c.otherRatio) << ColourName(c.background);
    }
}

TEST(ToolkitRules, TheControlsAreaReachesTheirFurthestEdges)
{
    EXPECT_EQ(ControlsArea({}), (AreaSize{0, 0}));
    EXPECT_EQ(ControlsArea({{10, 20, 30, 40}, {100, 5, 10, 10}, {0, 0, 1, 1}}),
              (AreaSize{110, 60}));
}

TEST(ToolkitRules, TheTabOrderGoesRoundBothWays)
{
    EXPECT_EQ(NextTabStop(0, 10, false), size_t(1));
    EXPECT_EQ(NextTabStop(9, 10, false), size_t(0));
    EXPECT_EQ(NextTabStop(0, 10, true), size_t(9));
    EXPECT_EQ(NextTabStop(5, 10, true), size_t(4));
    EXPECT_EQ(NextTabStop(0, 1, false), size_t(0));
    EXPECT_TRUE(TabGoesRound(9, 10, false));
    EXPECT_TRUE(TabGoesRound(0, 10, true));
    EXPECT_FALSE(TabGoesRound(0, 10, false));
    EXPECT_FALSE(TabGoesRound(9, 10, true));
    EXPECT_FALSE(TabGoesRound(5, 10, true));
}

TEST_F(Toolkit, BuildsTheWindowFromItsDescription)
{
    TForm_pivek form;
    FakeForm& peer = PeerOf(form);
    EXPECT_EQ(peer.name, kFormName);
    EXPECT_EQ(peer.title, kFormTitle);
    ASSERT_EQ(peer.edits.size(), size_t(kEditCount));
    ASSERT_EQ(peer.labels.size(), size_t(kControlCount - kEditCount));

    for (EditId id : kAllEdits) {
        const FakeEdit& box = PeerOf(*form.EditBox(id));
        EXPECT_EQ(box.name, EditName(id));
        EXPECT_EQ(box.text, InitialEditText(id));
        // Each input label ends 4 pixels left of its box, whatever its length.
        const FakeLabel& label = PeerOf(*form.InputLabel(id));
        EXPECT_EQ(label.bounds.left + label.bounds.width, box.bounds.left - 4) << label.name;
        EXPECT_EQ(label.bounds.top, box.bounds.top + 4) << label.name;
        EXPECT_EQ(label.bounds.width, FakeFont::Width(kWindowFont, CaptionOf(id).text));
        EXPECT_EQ(label.text, CaptionOf(id).text);
        EXPECT_EQ(label.hint, CaptionOf(id).hint);
    }

    // Nothing calculated: the result labels hold their placeholders, sized
    // to them, in their fonts.
    for (ResultLabel id : kAllResultLabels) {
        const FakeLabel& label = PeerOf(*form.ResultLabelControl(id));
        EXPECT_EQ(label.text, InitialLabelText(id));
        EXPECT_FALSE(label.colour.has_value());
        EXPECT_EQ(label.bounds.width, FakeFont::Width(label.font, label.text));
        const bool summary = id == ResultLabel::leistung || id == ResultLabel::reichweite;
        EXPECT_EQ(label.font, summary ? kSummaryFont : kWindowFont) << LabelName(id);
        EXPECT_EQ(label.hint.empty(), !summary) << LabelName(id);
    }
    // Fixed labels: their texts, no hint shown (the wind unit's stored one
    // included).
    for (FixedLabel id : kAllFixedLabels) {
        const TLabel& label = *form.FixedLabelControl(id);
        EXPECT_EQ(PeerOf(label).text, RowOf(LabelOf(id)).text);
        EXPECT_EQ(PeerOf(label).hint, "") << label.Name();
    }
    // The wind unit keeps the hint stored with it.
    const LabelHint* windUnit = nullptr;
    for (const LabelHint& hint : kFurtherHints) {
        if (hint.label == LabelOf(FixedLabel::Label_vwu)) windUnit = &hint;
    }
    ASSERT_NE(windUnit, nullptr);
    EXPECT_EQ(form.Label_vwu->Hint(), windUnit->hint);
    EXPECT_EQ(form.Label_pn, form.InputLabel(EditId::pn));
    EXPECT_EQ(form.Edit_vwind, form.EditBox(EditId::vwind));
    EXPECT_EQ(form.Label_wind, form.ResultLabelControl(ResultLabel::wind));
    EXPECT_EQ(form.Label16, form.FixedLabelControl(FixedLabel::Label16));
}

TEST_F(Toolkit, FormCreateSetsTitleThenEachCaptionAndHintThenTheSummaryHints)
{
    TForm_pivek form;
    // From the title on, FormCreate's steps in order.
    std::vector<std::string> created;
    bool started = false;
    for (const std::string& call : calls) {
        started = started || call.starts_with("title ");
        if (started) created.push_back(call);
    }
    std::vector<std::string> expected{"title Form_pivek " + std::string(kFormTitle)};
    for (const Caption& caption : kInputCaptions) {
        const std::string name(RowOf(InputLabelOf(caption.edit)).name);
        expected.push_back("text " + name + " " + std::string(caption.text));
        expected.push_back("hint " + name + " " + std::string(caption.hint));
    }
    // The wind unit's hint is stored, not shown: its peer is told none.
    expected.push_back("hint Label_leistung " + std::string(kFurtherHints[0].hint));
    expected.push_back("hint Label_reichweite " + std::string(kFurtherHints[1].hint));
    expected.push_back("hint Label_vwu");
    EXPECT_EQ(created, expected);
}

TEST_F(Toolkit, FirstActivationFocusesTheBatteryBoxAndCalculatesOnce)
{
    TForm_pivek form;
    calls.clear();
    form.ReceivedFocus();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "focus Edit_akku");
    const MemoryWindow expected = Expected();
    for (ResultLabel id : kAllResultLabels) {
        EXPECT_EQ(form.ResultLabelControl(id)->Text(), expected.label(id));
        const auto colour = expected.colour(id);
        EXPECT_EQ(form.ResultLabelControl(id)->Colour(),
                  colour ? std::optional<Rgb>(ColourRgb(*colour)) : std::nullopt);
    }
    // The focus back from another program: nothing runs.
    form.Label_v->SetText("marker");
    calls.clear();
    form.ReceivedFocus();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(form.Label_v->Text(), "marker");
}

TEST_F(Toolkit, EveryBoxsChangeRecalculatesAndAnEmptyLineKeepsABlanksSize)
{
    TForm_pivek form;
    form.ReceivedFocus();
    for (EditId id : kAllEdits) {
        for (ResultLabel label : kAllResultLabels) form.ResultLabelControl(label)->SetText("x");
        form.EditBox(id)->UserChanged();
        for (ResultLabel label : kAllResultLabels) {
            EXPECT_EQ(form.ResultLabelControl(label)->Text(), Expected().label(label))
                << EditName(id) << " " << LabelName(label);
        }
    }
    // The rated power typed away: the power line is empty, one blank wide,
    // still at its left edge.
    PeerOf(*form.Edit_pn).text = "0";
    form.Edit_pn->UserChanged();
    const FakeLabel& power = PeerOf(*form.Label_leistung);
    EXPECT_EQ(power.text, "");
    const ControlRow& powerRow = RowOf(LabelOf(ResultLabel::leistung));
    EXPECT_EQ(power.bounds, (Rect{powerRow.left, powerRow.top, FakeFont::Width(kSummaryFont, " "),
                                  FakeFont::Height(kSummaryFont)}));
    EXPECT_EQ(form.Label_leistung->Colour(), ColourRgb(NamedColour::clGreen));
}

TEST_F(Toolkit, AnOverflowShowsTheErrorBoxAndKeepsWhatTheRunWrote)
{
    TForm_pivek form;
    form.ReceivedFocus();
    PeerOf(*form.Edit_kmh).text = "1e3000";
    form.Edit_kmh->UserChanged();
    ASSERT_EQ(FakeSystem::boxes.size(), size_t(1));
    EXPECT_EQ(FakeSystem::boxes[0].title, "Pivek");
    EXPECT_EQ(FakeSystem::boxes[0].message, "Gleitkommaüberlauf.");
    // The model failed before the readout: the labels keep the last results.
    for (ResultLabel id : kAllResultLabels) {
        EXPECT_EQ(form.ResultLabelControl(id)->Text(), Expected().label(id));
    }
    // The system gives the focus back after the box: nothing recalculates.
    form.ReceivedFocus();
    EXPECT_EQ(FakeSystem::boxes.size(), size_t(1));
}

TEST_F(Toolkit, ScreenReadersNameEachBoxByItsCaptionAndUnit)
{
    // The caption, and after a comma the text of the unit label beside the
    // box; the rows of the stops and the drag coefficient have none.
    const struct {
        EditId edit;
        std::optional<FixedLabel> unit;
    } units[] = {
        {EditId::akku, FixedLabel::Label6},   {EditId::pn, FixedLabel::Label14},
        {EditId::m, FixedLabel::Label4},      {EditId::wreib, FixedLabel::Label10},
        {EditId::h, FixedLabel::Label2},      {EditId::kmh, FixedLabel::Label8},
        {EditId::nstop, std::nullopt},        {EditId::cw, std::nullopt},
        {EditId::awind, FixedLabel::Label16}, {EditId::vwind, FixedLabel::Label_vwu},
    };
    struct Case {
        EditId edit;
        std::string name;
    };
    std::vector<Case> cases;
    for (const auto& u : units) {
        std::string name(CaptionOf(u.edit).text);
        if (u.unit) name += ", " + std::string(RowOf(LabelOf(*u.unit)).text);
        cases.push_back({u.edit, name});
    }
    TForm_pivek form;
    ASSERT_EQ(cases.size(), size_t(kEditCount));
    for (const Case& c : cases) {
        const TEdit& box = *form.EditBox(c.edit);
        EXPECT_EQ(AccessibleEditName(c.edit), c.name);
        EXPECT_EQ(box.AccessibleName(), c.name);
        EXPECT_EQ(PeerOf(box).accessibleName, c.name);
        // The input label's hint is read after the name.
        EXPECT_EQ(box.Description(), CaptionOf(c.edit).hint) << c.name;
        EXPECT_EQ(PeerOf(box).description, CaptionOf(c.edit).hint) << c.name;
    }
}

TEST_F(Toolkit, LabelsDescribeTheirShownHintAndTheSummaryLinesTheirColour)
{
    TForm_pivek form;
    const auto hintOf = [](ResultLabel id) {
        for (const LabelHint& hint : kFurtherHints) {
            if (hint.label == LabelOf(id)) return std::string(hint.hint);
        }
        return std::string();
    };
    const auto descriptionOf = [](const TLabel* label) {
        EXPECT_EQ(PeerOf(*label).description, label->Description()) << label->Name();
        return label->Description();
    };
    // Before the first calculation the summary lines have no colour to tell.
    for (ResultLabel id : {ResultLabel::leistung, ResultLabel::reichweite}) {
        EXPECT_EQ(descriptionOf(form.ResultLabelControl(id)), hintOf(id));
    }
    // Input labels: their hint. Fixed labels, the wind unit's stored hint
    // included, and the detail lines: nothing.
    for (EditId id : kAllEdits) EXPECT_EQ(descriptionOf(form.InputLabel(id)), CaptionOf(id).hint);
    for (FixedLabel id : kAllFixedLabels) EXPECT_EQ(descriptionOf(form.FixedLabelControl(id)), "");

    // The colour in words, then the hint, whichever colour the line has.
    using C = NamedColour;
    // clang-format off
    const struct {
        std::vector<std::pair<EditId, std::string>> typed;
        NamedColour power;
        NamedColour range;
    } cases[] = {
        {{},                                                   C::clGreen, C::clGreen},
        {{{EditId::kmh, "45"}},                                C::clRed,   C::clYellow},
        {{{EditId::kmh, "45"}, {EditId::akku, "100"}},         C::clRed,   C::clRed},
        {{{EditId::pn, "10"}},                                 C::clRed,   C::clGreen},
    };
    // clang-format on
    for (const auto& c : cases) {
        TForm_pivek fresh;
        fresh.ReceivedFocus();
        for (const auto& [id, text] : c.typed) {
            PeerOf(*fresh.EditBox(id)).text = text;
            fresh.EditBox(id)->UserChanged();
        }
        const MemoryWindow expected = Expected(c.typed);
        for (ResultLabel id : kAllResultLabels) {
            const TLabel* label = fresh.ResultLabelControl(id);
            const auto colour = expected.colour(id);
            if (!colour) {
                EXPECT_EQ(descriptionOf(label), "") << label->Name();
                continue;
            }
            const NamedColour want = id == ResultLabel::leistung ? c.power : c.range;
            EXPECT_EQ(*colour, want) << label->Name();
            EXPECT_EQ(descriptionOf(label), std::string(ColourWords(want)) + ". " + hintOf(id))
                << label->Name();
        }
    }
}

TEST_F(Toolkit, ADenserScreenScalesPositionsAndTheSummaryFont)
{
    FakeForm::density = 1.5;
    TForm_pivek form;
    // Lines of 20 pixels instead of 13 in the window font at 17 pixels.
    const LayoutScale scale(1.5, 13, 20);
    EXPECT_EQ(form.WindowFont(), (FontStyle{17, false}));
    const ControlRow& box = RowOf(BoxOf(EditId::kmh));
    EXPECT_EQ(PeerOf(*form.Edit_kmh).bounds,
              (Rect{scale.Scale(box.left), scale.Scale(box.top), scale.Scale(box.width),
                    scale.Scale(box.height)}));
    EXPECT_EQ(PeerOf(*form.Label_leistung).font, scale.Scale(kSummaryFont));
    const FakeLabel& speed = PeerOf(*form.Label_kmh);
    EXPECT_EQ(speed.bounds.left + speed.bounds.width,
              scale.Scale(RowOf(InputLabelOf(EditId::kmh)).left));
}

// A font of fixed sizes (a bitmap font) whose smallest line on the denser
// screen is 16 pixels: the layout still grows by the ratio of the window
// font's line there to the 13 pixels it was made for, not to the 16 that the
// design size measures there.
TEST_F(Toolkit, TheLayoutGrowsAgainstTheLineItWasMadeFor)
{
    FakeForm::density = 1.5;
    FakeFont::smallestLine = 16;
    TForm_pivek form;
    ASSERT_EQ(FakeFont::Height(kWindowFont), 16);
    const LayoutScale scale(1.5, kLayoutLineHeight, 20);
    const ControlRow& box = RowOf(BoxOf(EditId::kmh));
    EXPECT_EQ(PeerOf(*form.Edit_kmh).bounds,
              (Rect{scale.Scale(box.left), scale.Scale(box.top), scale.Scale(box.width),
                    scale.Scale(box.height)}));
    // left * 20 / 13, rounded: grown against 13 pixels, not the 16 measured here
    EXPECT_EQ(PeerOf(*form.Edit_kmh).bounds.left, std::lround(box.left * 20.0 / 13.0));
    EXPECT_EQ(PeerOf(*form.Label_leistung).font, scale.Scale(kSummaryFont));
}

// Moved to a screen of another density, the window is laid out as if it had
// started there: every control's place, size and font, the labels fitted to
// their texts in their new fonts; and back again.
TEST_F(Toolkit, AChangeOfDensityLaysTheWindowOutAsAStartThere)
{
    const auto geometry = [](const TForm_pivek& form) {
        std::vector<std::pair<Rect, FontStyle>> all;
        for (const FakeLabel* label : PeerOf(form).labels)
            all.emplace_back(label->bounds, label->font);
        for (const FakeEdit* edit : PeerOf(form).edits) all.emplace_back(edit->bounds, edit->font);
        return all;
    };
    for (const int smallestLine : {0, 16}) {
        FakeFont::smallestLine = smallestLine;
        FakeForm::density = 1.0;
        TForm_pivek moved;
        const auto atStart = geometry(moved);
        FakeForm::density = 1.5;
        TForm_pivek denser;
        ASSERT_NE(geometry(denser), atStart);
        moved.DensityChanged();
        EXPECT_EQ(moved.WindowFont(), denser.WindowFont());
        EXPECT_EQ(geometry(moved), geometry(denser)) << "smallest line " << smallestLine;
        FakeForm::density = 1.0;
        moved.DensityChanged();
        EXPECT_EQ(geometry(moved), atStart) << "smallest line " << smallestLine;
    }
}

TEST(ResultAnnouncement, EachSummaryLineWithItsColourInWords)
{
    const struct {
        SpokenLine range, power;
        std::string_view text;
    } cases[] = {
        {{"Reichweite: 34,63 km", "gelb"},
         {"Leistung (Reibung+Luftwiderstand) Prw: 290 W (116%)", "rot"},
         "Reichweite: 34,63 km, gelb. Leistung (Reibung+Luftwiderstand) Prw: 290 W (116%), rot."},
        // No rated power: the window shows no power line, and its colour
        // left from before says nothing either.
        {{"Reichweite: 61,4 km", "grün"}, {"", "grün"}, "Reichweite: 61,4 km, grün."},
        // Lines without a colour yet.
        {{"Reichweite", ""}, {"Label_leistung", ""}, "Reichweite. Label_leistung."},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultAnnouncement(c.range, c.power), c.text);
}

// What a screen reader hears while the user types: nothing while the typing
// goes on, then, once it pauses, the range and power lines with their
// colours, once; nothing for results it has heard already; after an error
// box the next results whatever they are.
TEST_F(Toolkit, TheResultsAreReadOutOnceTheTypingPauses)
{
    TForm_pivek form;
    const std::vector<std::string>& announced = PeerOf(form).announced;
    FakeTimer& pause = FakeTimer::Of(form.Announcer.PauseTimer());
    form.ReceivedFocus();
    // The first results are the window's own, on show at once: not news.
    EXPECT_FALSE(pause.counting);

    std::vector<std::pair<EditId, std::string>> typed;
    const auto type = [&form, &typed](EditId id, const std::string& text) {
        PeerOf(*form.EditBox(id)).text = text;
        if (text.find("e3000") == std::string::npos) typed.emplace_back(id, text);
        form.EditBox(id)->UserChanged();
    };
    // The announcement of the inputs typed so far, from the in-memory window.
    const auto spoken = [&typed] {
        const MemoryWindow window = Expected(typed);
        const auto line = [&window](ResultLabel id) {
            return window.label(id) + ", " + std::string(ColourWords(*window.colour(id))) + ".";
        };
        std::string text = line(ResultLabel::reichweite);
        if (!window.label(ResultLabel::leistung).empty()) text += " " + line(ResultLabel::leistung);
        return text;
    };

    // The speed typed anew as it was: the same results, nothing to say.
    type(EditId::kmh, "2");
    type(EditId::kmh, "20");
    pause.Pass();
    EXPECT_TRUE(announced.empty());

    // 45 km/h: each keystroke recalculates and starts the pause anew; the
    // results are read out when it has passed.
    const int startsBefore = pause.starts;
    type(EditId::kmh, "4");
    EXPECT_EQ(form.Label_reichweite->Text(), Expected(typed).label(ResultLabel::reichweite));
    type(EditId::kmh, "45");
    EXPECT_EQ(pause.starts - startsBefore, 2);
    EXPECT_EQ(pause.interval, kAnnouncementPauseMs);
    EXPECT_TRUE(announced.empty());
    pause.Pass();
    ASSERT_EQ(announced.size(), size_t(1));
    EXPECT_EQ(announced[0], spoken());
    // A yellow range, a red power.
    EXPECT_NE(announced[0].find(" km, gelb. Leistung"), std::string::npos) << announced[0];
    EXPECT_TRUE(announced[0].ends_with("%), rot.")) << announced[0];

    // Another text with the same results: nothing new.
    type(EditId::kmh, "45.0");
    pause.Pass();
    EXPECT_EQ(announced.size(), size_t(1));

    // A small battery: the range turns red.
    type(EditId::akku, "100");
    pause.Pass();
    ASSERT_EQ(announced.size(), size_t(2));
    EXPECT_EQ(announced[1], spoken());
    EXPECT_NE(announced[1].find(" km, rot. "), std::string::npos) << announced[1];

    // An overflow: its error box speaks, the pause is off.
    type(EditId::kmh, "45e3000");
    EXPECT_EQ(FakeSystem::boxes.size(), size_t(1));
    EXPECT_FALSE(pause.counting);
    // Back to 45 km/h: the same results as read out before the error, read
    // out again.
    type(EditId::kmh, "45");
    pause.Pass();
    ASSERT_EQ(announced.size(), size_t(3));
    EXPECT_EQ(announced[2], announced[1]);

    // No rated power: the range alone.
    type(EditId::pn, "0");
    pause.Pass();
    ASSERT_EQ(announced.size(), size_t(4));
    EXPECT_EQ(announced[3], spoken());
    EXPECT_EQ(announced[3].find("Leistung"), std::string::npos) << announced[3];
}

// Tab and Shift+Tab go to the next and the previous box of the tab order
// (the order of the inputs), round from the last to the first and back, with
// the whole text selected; nothing is recalculated on the way.
TEST_F(Toolkit, TabAndShiftTabGoRoundTheBoxesInTheirOrder)
{
    TForm_pivek form;
    std::vector<TEdit*> order;
    for (EditId id : kAllEdits) order.push_back(form.EditBox(id));
    for (size_t i = 0; i < order.size(); ++i) {
        for (const bool backwards : {false, true}) {
            const size_t next = (i + (backwards ? order.size() - 1 : 1)) % order.size();
            calls.clear();
            EXPECT_TRUE(order[i]->TabPressed(backwards));
            EXPECT_EQ(calls, std::vector<std::string>{"focus " + order[next]->Name()})
                << order[i]->Name() << (backwards ? " Shift+Tab" : " Tab");
        }
    }
    // The first activation focuses the first of them.
    calls.clear();
    form.ReceivedFocus();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "focus " + order.front()->Name());
}

// On a page the window is one part among others: at the ends of the tab
// order the focus leaves it (the move is not taken, nothing is focused);
// between them Tab moves on as in the window.
TEST_F(Toolkit, OnAPageTabLeavesTheWindowAtTheEndsOfItsOrder)
{
    TForm_pivek form;
    std::vector<TEdit*> order;
    for (EditId id : kAllEdits) order.push_back(form.EditBox(id));
    calls.clear();
    EXPECT_FALSE(order.back()->TabPressed(false, false));
    EXPECT_FALSE(order.front()->TabPressed(true, false));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(order.front()->TabPressed(false, false));
    EXPECT_TRUE(order.back()->TabPressed(true, false));
    EXPECT_EQ(calls, (std::vector<std::string>{"focus " + order[1]->Name(),
                                               "focus " + order[order.size() - 2]->Name()}));
}

// A box outside the tab order keeps the focus: the window system does what
// it does by default.
TEST_F(Toolkit, TabInABoxOutsideTheTabOrderMovesNothing)
{
    TForm form;
    form.SetWindowFont(kWindowFont);
    TEdit* first = form.NewEdit();
    TEdit* second = form.NewEdit();
    TEdit* outside = form.NewEdit();
    first->SetName("first");
    second->SetName("second");
    outside->SetName("outside");
    form.SetTabOrder({first, second});
    calls.clear();
    EXPECT_FALSE(outside->TabPressed(false));
    EXPECT_FALSE(outside->TabPressed(true));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(second->TabPressed(false));
    EXPECT_EQ(calls, std::vector<std::string>{"focus first"});
}

// The text on the summary lines' colours: white on the green, black on the
// yellow and the red, told to the peers with the background.
TEST_F(Toolkit, TheSummaryLinesTextReadsOnTheirColour)
{
    using C = NamedColour;
    const struct {
        std::vector<std::pair<EditId, std::string>> typed;
        NamedColour power, range;
    } cases[] = {
        {{}, C::clGreen, C::clGreen},
        {{{EditId::kmh, "45"}}, C::clRed, C::clYellow},
    };
    for (const auto& c : cases) {
        TForm_pivek form;
        form.ReceivedFocus();
        for (const auto& [id, text] : c.typed) {
            PeerOf(*form.EditBox(id)).text = text;
            form.EditBox(id)->UserChanged();
        }
        for (const auto& [label, colour] :
             {std::pair(form.Label_leistung, c.power), std::pair(form.Label_reichweite, c.range)}) {
            const Rgb text = colour == C::clGreen ? kWhite : kBlack;
            EXPECT_EQ(PeerOf(*label).colour, ColourRgb(colour)) << label->Name();
            EXPECT_EQ(PeerOf(*label).textColour, text) << label->Name();
            EXPECT_EQ(label->TextColour(), text) << label->Name();
        }
    }
    // A label without a colour of its own has the form's text.
    TForm_pivek form;
    EXPECT_EQ(form.Label_v->TextColour(), std::nullopt);
    EXPECT_EQ(PeerOf(*form.Label_v).textColour, std::nullopt);
}

// The scroll bars reach as far as the controls do now: an absurd battery
// makes the range line thousands of characters wide, and the area shrinks
// back when the battery is ordinary again. The form is told of each change.
TEST_F(Toolkit, TheScrollAreaGrowsAndShrinksWithTheControls)
{
    TForm_pivek form;
    FakeForm& peer = PeerOf(form);
    const auto controlsArea = [&peer] {
        std::vector<Rect> bounds;
        for (const FakeLabel* label : peer.labels) bounds.push_back(label->bounds);
        for (const FakeEdit* edit : peer.edits) bounds.push_back(edit->bounds);
        return ControlsArea(bounds);
    };
    const auto told = [&peer] { return peer.areas.empty() ? AreaSize{-1, -1} : peer.areas.back(); };
    EXPECT_EQ(told(), controlsArea());
    form.ReceivedFocus();
    const AreaSize ordinary = controlsArea();
    EXPECT_EQ(told(), ordinary);
    EXPECT_EQ(form.ScrollArea(), ordinary);

    PeerOf(*form.Edit_akku).text = "1e4000";
    form.Edit_akku->UserChanged();
    EXPECT_GT(told().width, 10 * ordinary.width);
    EXPECT_EQ(told(), controlsArea());

    PeerOf(*form.Edit_akku).text = std::string(InitialEditText(EditId::akku));
    form.Edit_akku->UserChanged();
    EXPECT_EQ(told(), ordinary);
    for (size_t i = 1; i < peer.areas.size(); ++i) {
        EXPECT_NE(peer.areas[i], peer.areas[i - 1]) << "told twice in a row, change " << i;
    }
}

// The separator is the regional settings' (the reading that pivek-calc
// makes, which the backends keep), "." when they have none, and read again
// when the system announces new settings.
TEST_F(Toolkit, TheDecimalSeparatorFollowsTheRegionalSettings)
{
    FakeSystem system;
    EXPECT_EQ(system.WindowSystem::DecimalSeparator(), RegionalSeparator());
    for (const auto& [regional, used] :
         {std::pair{",", ","}, std::pair{"", "."}, std::pair{"\xD9\xAB", "\xD9\xAB"}}) {
        FakeSystem::separator = regional;
        application->SettingsChanged();
        EXPECT_EQ(DecimalSeparator(), used) << "regional '" << regional << "'";
    }
    FakeSystem::separator.clear();
    application->SettingsChanged();
}

} // namespace
