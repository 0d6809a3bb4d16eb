/*
 * Joins the components to the window system: each one passes its state down to the peer created
 * for it, and the peers' reports come back through methods such as UserChanged, ReceivedFocus and
 * Elapsed, which raise the events through TApplication::Dispatch. Forms and timers find the window
 * system through the global Application, so a TApplication must exist before them and outlive
 * every form. A new text, font or place of a label runs Fit, which reports to TForm::ControlMoved,
 * and that brings the scroll area up to date.
 */
#include "toolkit.h"

#include <algorithm>

#include "regionalseparator.h"
#include "utilstr.h"

namespace pivek {

TApplication* Application = nullptr;

std::string WindowSystem::DecimalSeparator()
{
    return RegionalSeparator();
}

// ---- TApplication -----------------------------------------------------------

TApplication::TApplication(int& argc, char** argv)
{
    // ReadRegionalSettings reaches the window system through Application and system_, so both are
    // assigned before it runs. Code called by OpenWindowSystem finds Application set, but System()
    // still without an object.
    Application = this;
    system_ = OpenWindowSystem(*this, argc, argv);
    ReadRegionalSettings();
}

TApplication::~TApplication()
{
    // The window system goes while Application still points here, so code that runs during its
    // destruction can still reach this object.
    system_.reset();
    if (Application == this) Application = nullptr;
}

std::string TApplication::TitleFromFileName(std::string_view programFile)
{
    WindowSystem& system = Application->System();
    return pivek::TitleFromFileName(
        programFile, [&system](std::string_view text) { return system.LowerCase(text); });
}

std::string TApplication::Title()
{
    return TitleFromFileName(Application->System().ProgramFile());
}

// The error box is shown inside the noexcept boundary: handlers may let out only exceptions
// derived from std::exception, since any other type ends the program through std::terminate. An
// empty handler counts as no event.
void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept
{
    if (!handler) return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

void TApplication::HandleException(const std::exception& error)
{
    ShowException(error.what());
}

void TApplication::ShowException(std::string_view message)
{
    Application->System().ShowErrorBox(Title(), ErrorBoxMessage(message));
}

void TApplication::ReadRegionalSettings()
{
    const std::string point = Application->System().DecimalSeparator();
    SetDecimalSeparator(point.empty() ? std::string(".") : point);
}

void TApplication::SettingsChanged()
{
    ReadRegionalSettings();
}

void TApplication::UseProgramIcon()
{
    system_->UseProgramIcon();
}

int TApplication::Run()
{
    return system_->Run();
}

// ---- TControl ---------------------------------------------------------------

void TControl::SetName(std::string_view name)
{
    name_ = name;
    BasePeer().SetName(name);
}

// ---- TLabel -----------------------------------------------------------------

TLabel::TLabel(TForm& owner, TextAlignment alignment)
    : TControl(owner), peer_(owner.Peer().CreateLabel(*this)), alignment_(alignment),
      font_(owner.WindowFont())
{
    // The peer gets the font directly: font_ already holds it, so SetFont would return early. The
    // label has no measured size until a setter first runs Fit.
    peer_->SetFont(font_);
}

void TLabel::SetBounds(const Rect& bounds)
{
    placed_ = bounds;
    Fit();
}

void TLabel::SetFont(const FontStyle& font)
{
    if (font == font_) return;
    font_ = font;
    peer_->SetFont(font);
    Fit();
}

void TLabel::SetText(std::string_view text)
{
    // Every recalculation writes every result line; one whose text stays the
    // same needs neither measuring nor painting again.
    if (text == text_) return;
    text_ = text;
    Fit();
    peer_->SetText(text_);
}

void TLabel::SetColour(Rgb colour, std::string_view words)
{
    if (colour_ == colour && colourWords_ == words) return;
    // The words may change while the colour stays, so the peer is recoloured only for a new
    // colour, but the description is worked out again either way.
    if (colour_ != colour) {
        colour_ = colour;
        peer_->SetColour(colour, TextColourOn(colour));
    }
    colourWords_ = words;
    UpdateDescription();
}

std::optional<Rgb> TLabel::TextColour() const
{
    if (!colour_) return std::nullopt;
    return TextColourOn(*colour_);
}

void TLabel::SetHint(std::string_view hint)
{
    hint_ = hint;
    UpdateHint();
}

void TLabel::SetShowHint(bool show)
{
    showHint_ = show;
    UpdateHint();
}

void TLabel::UpdateHint()
{
    peer_->SetHint(showHint_ ? std::string_view(hint_) : std::string_view());
    UpdateDescription();
}

void TLabel::UpdateDescription()
{
    // The colour first: where it is given, it is the label's verdict.
    std::string description = colourWords_;
    if (showHint_ && !hint_.empty()) {
        if (!description.empty()) description += ". ";
        // With the words "gelb" and a shown hint "Restweg" the result is "gelb. Restweg"; either
        // one alone stands without the separator.
        description += hint_;
    }
    if (description == description_) return;
    description_ = std::move(description);
    peer_->SetDescription(description_);
}

void TLabel::Fit()
{
    bounds_ = FitLabelBounds(placed_, alignment_, peer_->MeasureText(MeasuredText(text_)));
    // The edge that stays is where the label now stands.
    placed_ = bounds_;
    peer_->SetBounds(bounds_);
    Owner().ControlMoved();
}

// ---- TEdit ------------------------------------------------------------------

TEdit::TEdit(TForm& owner) : TControl(owner), peer_(owner.Peer().CreateEdit(*this))
{
    peer_->SetFont(owner.WindowFont());
}

void TEdit::SetBounds(const Rect& bounds)
{
    bounds_ = bounds;
    peer_->SetBounds(bounds);
    Owner().ControlMoved();
}

void TEdit::SetFont(const FontStyle& font)
{
    peer_->SetFont(font);
}

void TEdit::SetText(std::string_view text)
{
    peer_->SetText(text);
}

std::string TEdit::Text() const
{
    return peer_->Text();
}

void TEdit::SetFocus()
{
    peer_->Focus();
}

void TEdit::SetAccessibleName(std::string_view name)
{
    accessibleName_ = name;
    peer_->SetAccessibleName(name);
}

void TEdit::SetDescription(std::string_view description)
{
    description_ = description;
    peer_->SetDescription(description);
}

void TEdit::UserChanged()
{
    TApplication::Dispatch(OnChange, this);
}

bool TEdit::TabPressed(bool backwards, bool roundTheEnds)
{
    TEdit* next = Owner().NextInTabOrder(this, backwards);
    if (next == nullptr) return false;
    // A tab order of one box goes round in both directions: with roundTheEnds the box gets the
    // focus again itself, without it the key is left to the surrounding page.
    if (!roundTheEnds && Owner().TabGoesRound(this, backwards)) return false;
    next->SetFocus();
    return true;
}

// ---- TForm ------------------------------------------------------------------

TForm::TForm() : peer_(Application->System().CreateForm(*this)) {}

TForm::~TForm()
{
    // Forgetting the address lets a later form created at the same place in memory count as new;
    // otherwise it would miss its first activation.
    Application->Activation().Forget(this);
    // The controls go before the window that shows them.
    controls_.clear();
    peer_.reset();
}

void TForm::SetName(std::string_view name)
{
    name_ = name;
    peer_->SetName(name);
}

void TForm::SetTitle(std::string_view title)
{
    title_ = title;
    peer_->SetTitle(title);
}

void TForm::SetOuterBounds(const WindowBounds& bounds)
{
    peer_->SetOuterBounds(bounds);
}

void TForm::SetWindowFont(const FontStyle& designFont)
{
    designFont_ = designFont;
    const double density = peer_->DensityRatio();
    // The font is rounded to whole pixels first and its line measured afterwards, so the layout
    // follows the font in use: 13 pixels at density 1.5 become lround(19.5) = 20.
    windowFont_ = LayoutScale::ScreenFont(designFont, density);
    // The layout grows with the window font's line on this screen, measured
    // against the line it was made for: not against the design size measured
    // here, which a font of fixed sizes may not have on a denser screen.
    scale_ = density == 1.0
                 ? LayoutScale()
                 : LayoutScale(density, kLayoutLineHeight, peer_->TextHeight(windowFont_));
    peer_->SetWindowFont(windowFont_);
}

TLabel* TForm::NewLabel(TextAlignment alignment)
{
    auto label = std::make_unique<TLabel>(*this, alignment);
    TLabel* result = label.get();
    controls_.push_back(std::move(label));
    return result;
}

TEdit* TForm::NewEdit()
{
    auto edit = std::make_unique<TEdit>(*this);
    TEdit* result = edit.get();
    controls_.push_back(std::move(edit));
    return result;
}

void TForm::SetTabOrder(const std::vector<TEdit*>& order)
{
    tabOrder_ = order;
}

TEdit* TForm::NextInTabOrder(const TEdit* from, bool backwards) const
{
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    if (found == tabOrder_.end()) return nullptr;
    return tabOrder_[NextTabStop(size_t(found - tabOrder_.begin()), tabOrder_.size(), backwards)];
}

bool TForm::TabGoesRound(const TEdit* from, bool backwards) const
{
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    return found != tabOrder_.end() &&
           pivek::TabGoesRound(size_t(found - tabOrder_.begin()), tabOrder_.size(), backwards);
}

void TForm::ControlMoved()
{
    // The area is worked out from all controls anew, because the one that moved may have been the
    // outermost, and then the area has to shrink.
    std::vector<Rect> bounds;
    bounds.reserve(controls_.size());
    for (const auto& control : controls_) bounds.push_back(control->Bounds());
    const AreaSize area = ControlsArea(bounds);
    if (area == scrollArea_) return;
    scrollArea_ = area;
    peer_->SetScrollArea(area);
}

void TForm::Show()
{
    peer_->Show();
}

void TForm::Announce(std::string_view text)
{
    peer_->Announce(text);
}

void TForm::ReceivedFocus()
{
    switch (Application->Activation().ReceivedFocus(this)) {
    case ActivationRule::Outcome::None:
        return;
    case ActivationRule::Outcome::First:
        // The rule has already recorded this form as focused, so a focus report that SetFocus
        // causes yields None and does not fire OnActivate a second time.
        if (!tabOrder_.empty()) tabOrder_.front()->SetFocus();
        break;
    case ActivationRule::Outcome::Again:
        break;
    }
    TApplication::Dispatch(OnActivate, this);
}

void TForm::DensityChanged()
{
    // Starts from the design font, because scaling the current window font would apply the density
    // twice. Labels keep their own font and place until the OnDensityChange handler sets new ones.
    SetWindowFont(designFont_);
    TApplication::Dispatch(OnDensityChange, this);
}

// ---- TTimer -----------------------------------------------------------------

TTimer::TTimer() : peer_(Application->System().CreateTimer(*this)) {}

TTimer::~TTimer() = default;

void TTimer::Start()
{
    counting_ = true;
    // The interval is read here, so SetInterval during a count takes effect only at the next
    // Start.
    peer_->Start(interval_);
}

void TTimer::Stop()
{
    counting_ = false;
    peer_->Stop();
}

void TTimer::Elapsed()
{
    // A report that crossed a Stop is late: no count is under way.
    if (!counting_) return;
    // Cleared before the handler runs, so that OnTimer may call Start and the new count stays
    // marked as under way.
    counting_ = false;
    TApplication::Dispatch(OnTimer, this);
}

} // namespace pivek
