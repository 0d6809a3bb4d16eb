// The small window toolkit that pivek's main window is built with, on top of
// Qt Widgets: the application object with its standard error box and the
// regional decimal separator, a form with scroll bars and an activation event
// that fires only when the program's focused form changes, labels that size
// themselves to their text and paint an opaque background, and edit boxes
// with a change event for the user's edits.
#pragma once

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

// An event handler: takes the object that raised the event.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The application object. Construct it instead of a QApplication. It takes
// the decimal separator of displayed numbers from the user's regional
// settings at start-up and again whenever the system announces new settings.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The application's title: the program file's name without its folder,
    // cut at its first full stop, every letter after the first lower case
    // ("pivek" for .../pivek, "Pivek" for PIVEK.EXE).
    static QString Title();
    static QString TitleFromFileName(const QString& programFile);

    // Runs an event handler; an exception that escapes it ends the handler
    // and is shown in the standard error box.
    static void Dispatch(const TNotifyEvent& handler, QObject* sender) noexcept;

    // The standard error box: a modal box with the application's title, the
    // message with a full stop added (unless it ends in one), an error icon
    // and an OK button.
    static void HandleException(const std::exception& error);
    static void ShowException(const QString& message);

    // Takes the decimal separator from the regional settings ("." when none).
    static void ReadRegionalSettings();

protected:
    bool event(QEvent* e) override;
};

// The area of a form that holds its controls. Its minimum size follows the
// controls, so the form's scroll bars reach every one of them.
class TFormClient : public QWidget {
    Q_OBJECT
public:
    explicit TFormClient(QWidget* parent);

protected:
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void UpdateExtent();
};

// A top-level window whose controls sit at fixed places on its client area.
// Resizing moves no control; a client area smaller than the controls shows
// scroll bars.
//
// OnActivate fires when the form becomes the program's focused form: the first
// time it receives the focus after being shown, and again only after another
// form of this program held the focus. Switching to another program and back,
// minimising, restoring and closing a message box do not fire it.
class TForm : public QScrollArea {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The widget that the controls are placed on.
    TFormClient* Client() const { return client_; }

    // Position and size of the whole window, frame and title bar included,
    // in screen pixels.
    void SetOuterBounds(int left, int top, int width, int height);

    // The keyboard focus visits these controls in this order, wrapping around.
    // The first of them receives the focus when the form is first activated.
    void SetTabOrder(const std::vector<QWidget*>& controls);

    // Sets the window font, which every control uses unless given its own:
    // the form's family ("MS Sans Serif" where present, else a similar
    // sans-serif) at a character height in pixels of a 96 dpi screen, scaled
    // by the screen's density. Call it before placing controls.
    void SetWindowFont(int pixelHeight);
    // Another font of the form's family, at a character height in pixels of
    // the design, scaled like the positions (see Scale).
    QFont ScaledFont(int pixelHeight, bool bold) const;
    // A design-time position or size (pixels at 96 dpi) on this screen:
    // scaled by the ratio of the window font's height here to its height at
    // 96 dpi, so 1:1 on a 96 dpi screen whatever the font.
    int Scale(int designPixels) const;

    TNotifyEvent OnActivate;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FitOuterSize();

    TFormClient* client_;
    QWidget* firstControl_ = nullptr;
    QRect outer_;
    bool outerFitted_ = false;
    bool activatedOnce_ = false;
    double densityRatio_ = 1.0;
    double layoutScale_ = 1.0;

    // The form of this program that last held the keyboard focus.
    static TForm* focusedForm_;
};

// A text label. It sizes itself to its text (an empty text as one blank),
// keeping its left or its right edge, and fills its rectangle with its
// background colour: the form's until SetColour gives it one of its own.
// Its hint shows when the mouse rests on it, if its hints are switched on.
class TLabel : public QWidget {
    Q_OBJECT
public:
    enum class Alignment { Left, Right };

    TLabel(QWidget* parent, Alignment alignment);

    // Places the label; its size then follows its text, and its left edge
    // (left-aligned) or right edge (right-aligned) stays where placed here.
    void SetBounds(int left, int top, int width, int height);

    void SetText(const QString& text);
    QString Text() const { return text_; }

    void SetColour(const QColor& colour);
    // The colour set by SetColour, none while the form's shows through.
    std::optional<QColor> Colour() const { return colour_; }

    // Stores the hint text; it is shown only while hints are switched on.
    void SetHint(const QString& hint);
    QString Hint() const { return hint_; }
    void SetShowHint(bool show);
    bool ShowHint() const { return showHint_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void AdjustBounds();
    void UpdateToolTip();

    Alignment alignment_;
    QString text_;
    std::optional<QColor> colour_;
    QString hint_;
    bool showHint_ = false;
};

// A single-line edit box that accepts any text of any length. Entered by the
// keyboard (Tab, Shift+Tab, or given the focus at start-up) it selects its
// whole text; a mouse click places the caret instead. OnChange fires once
// after each change of its text by the user: typing, deleting, pasting,
// cutting, undoing. Setting the text from the program fires nothing.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    TNotifyEvent OnChange;

protected:
    void focusInEvent(QFocusEvent* e) override;
};
