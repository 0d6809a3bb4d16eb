// The Qt 6 Widgets backend of pivek's component layer: the peers of forms,
// labels and edit boxes, and the application's services. Only the window
// system's part of each behaviour is here; the rules themselves are in
// toolkit.h and toolkitrules.h.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QString>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <optional>

#include "toolkit.h"
#include "windowsystem.h"

namespace pivek {

namespace qtwindow {

// "MS Sans Serif" where the system has it, else a sans-serif of similar
// proportions, at a character height in pixels.
QFont FontOf(const FontStyle& font);

QString ToQString(std::string_view text);

// The application, forwarding the system's announcement of changed regional
// settings. Qt's own texts (an edit box's context menu, the buttons of
// message boxes) are German, whatever the system's language.
//
// The program icon MAINICON goes on the windows once the first of them has
// shown its first frame: handing its five images to the window system takes
// about a tenth of the start-up, and the first results should not wait for
// it.
class Application : public QApplication {
  public:
    Application(TApplication& owner, int& argc, char** argv);

    // The program's windows get MAINICON.
    void UseProgramIcon();
    // A window has shown its first frame (or has stopped waiting for it).
    void FirstFrameShown();

  protected:
    bool event(QEvent* e) override;

  private:
    TApplication& owner_;
    QTranslator german_;
    bool programIconWanted_ = false;
    bool firstFrameShown_ = false;
};

// The area of a form that holds its controls. Its minimum size is the area
// that the form's component gives, so the form's scroll bars reach that far.
class FormClient : public QWidget {
    Q_OBJECT
  public:
    explicit FormClient(QWidget* parent);
};

// What the window has assistive technology read out (FormPeer::Announce): a
// status line that never shows on the screen, holding a notification. Each
// announcement becomes the notification's name, and the notification is
// reported as coming up; screen readers read such a notification out
// whatever has the focus (Orca: "object:state-changed:showing"), and one in a
// status line without saying "notification" first. The status line is the
// window's last control.
class Announcement;

// The notification within the status line, named by what it announces.
class AnnouncementNotice : public QWidget {
    Q_OBJECT
  public:
    explicit AnnouncementNotice(Announcement* line);
    QString Text() const;
};

class Announcement : public QWidget {
    Q_OBJECT
  public:
    explicit Announcement(QWidget* parent);
    void Say(const QString& text);
    QString Text() const { return text_; }
    AnnouncementNotice* Notice() const { return notice_; }

  private:
    QString text_;
    AnnouncementNotice* notice_;
};

class Form : public QScrollArea, public FormPeer {
    Q_OBJECT
  public:
    explicit Form(TForm& owner);

    // The widget that the controls are placed on.
    FormClient* Client() const { return client_; }

    void SetName(std::string_view name) override;
    void SetTitle(std::string_view title) override;
    void SetOuterBounds(const WindowBounds& bounds) override;
    double DensityRatio() override { return densityRatio_; }
    int TextHeight(const FontStyle& font) override;
    void SetWindowFont(const FontStyle& font) override;
    std::unique_ptr<LabelPeer> CreateLabel(TLabel& label) override;
    std::unique_ptr<EditPeer> CreateEdit(TEdit& edit) override;
    void SetScrollArea(const AreaSize& area) override;
    void Show() override;
    void Announce(std::string_view text) override;

    // The last announcement, for tests.
    const Announcement* LastAnnouncement() const { return announcement_; }

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void FitOuterSize();
    void ReleaseFirstFrame();

    TForm& owner_;
    FormClient* client_;
    Announcement* announcement_ = nullptr;
    QRect outer_;
    bool outerFitted_ = false;
    double densityRatio_ = 1.0;
    // Opened by Show, the window keeps its first frame back until it is
    // activated, or until kFirstFrameWait has passed without the focus, and
    // notes whether the window system asked for it meanwhile.
    bool holdingFirstFrame_ = false;
    bool exposeHeld_ = false;
    QTimer firstFrameDeadline_;
};

// What labels and edit boxes do alike: a named Qt widget at a place on the
// form's client area, in a font of the form's family.
template <class Widget, class Peer> class ControlWidget : public Widget, public Peer {
  public:
    explicit ControlWidget(QWidget* parent) : Widget(parent) {}

    void SetName(std::string_view name) override { this->setObjectName(ToQString(name)); }
    void SetBounds(const Rect& b) override { this->setGeometry(b.left, b.top, b.width, b.height); }
    void SetFont(const FontStyle& font) override { this->setFont(FontOf(font)); }
};

// A label. Assistive technology sees it as static text named by its text
// (LabelAccessible), and hears of each change of it.
class Label : public ControlWidget<QWidget, LabelPeer> {
    Q_OBJECT
  public:
    explicit Label(QWidget* parent);

    void SetText(std::string_view text) override;
    void SetColour(Rgb background, Rgb text) override;
    void SetHint(std::string_view hint) override;
    TextExtent MeasureText(std::string_view text) override;
    void SetDescription(std::string_view description) override;

    // What the label shows.
    QString Text() const { return text_; }
    std::optional<QColor> Colour() const { return colour_; }
    QColor TextColour() const { return textColour_; }
    // What assistive technology reads after the text.
    QString Description() const { return description_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString text_;
    std::optional<QColor> colour_;
    QColor textColour_;
    QString description_;
};

class Edit : public ControlWidget<QLineEdit, EditPeer> {
    Q_OBJECT
  public:
    Edit(QWidget* parent, TEdit& owner);

    void SetText(std::string_view text) override;
    std::string Text() override;
    void Focus() override;
    void SetAccessibleName(std::string_view name) override;
    void SetDescription(std::string_view description) override;

    // Where the character at `offset` shows, in screen coordinates; empty
    // where there is none.
    QRect CharacterRect(int offset) const;

  protected:
    void focusInEvent(QFocusEvent* e) override;
    // Tab and Shift+Tab go where the component says.
    bool focusNextPrevChild(bool next) override;

  private:
    TEdit& owner_;
};

// A timer on Qt's event loop.
class Timer : public TimerPeer {
  public:
    explicit Timer(TTimer& owner);
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }

  private:
    QTimer timer_;
};

class System : public WindowSystem {
  public:
    System(TApplication& owner, int& argc, char** argv);

    std::unique_ptr<FormPeer> CreateForm(TForm& form) override;
    std::unique_ptr<TimerPeer> CreateTimer(TTimer& timer) override;
    std::string ProgramFile() override;
    std::string LowerCase(std::string_view text) override;
    void ShowErrorBox(std::string_view title, std::string_view message) override;
    void UseProgramIcon() override;
    int Run() override;

  private:
    Application application_;
};

// The Qt widgets behind the components, for tests and tools.
Form* WidgetOf(const TForm& form);
Label* WidgetOf(const TLabel& label);
Edit* WidgetOf(const TEdit& edit);

} // namespace qtwindow

} // namespace pivek
