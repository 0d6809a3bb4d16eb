#include "qtwindowsystem.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QExposeEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <clocale>
#include <limits>

#include "editaccessible.h"
#include "pivekversion.h"

namespace pivek {

namespace qtwindow {

namespace {

const QStringList kFontFamilies{"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};

std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// What assistive technology sees of a label: static text, named by the text
// that it shows and described as the component layer says.
class LabelAccessible : public QAccessibleWidget {
  public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const Label*>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->Text();
        case QAccessible::Description:
            return label->Description();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// The window itself is a frame to assistive technology, named by its title,
// whatever widget Qt builds it from (a scroll area, which Qt would present
// as a filler).
class FormAccessible : public QAccessibleWidget {
  public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}
};

// The status line that holds the announcements, and the notification of
// each, named by what it announces.
class AnnouncementAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncementAccessible(Announcement* line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }
};

class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(AnnouncementNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return static_cast<const AnnouncementNotice*>(widget())->Text();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleFactory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<Label*>(object)) return new LabelAccessible(label);
    if (auto* edit = qobject_cast<Edit*>(object)) return new EditAccessible(edit);
    if (auto* form = qobject_cast<Form*>(object)) return new FormAccessible(form);
    if (auto* line = qobject_cast<Announcement*>(object)) return new AnnouncementAccessible(line);
    if (auto* notice = qobject_cast<AnnouncementNotice*>(object)) {
        return new NoticeAccessible(notice);
    }
    return nullptr;
}

// Tells assistive technology, if any listens, that a property of a widget
// has changed.
void Announce(QWidget* widget, QAccessible::Event change)
{
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(widget, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace

QFont FontOf(const FontStyle& style)
{
    QFont font;
    font.setFamilies(kFontFamilies);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(style.pixelHeight < 1 ? 1 : style.pixelHeight);
    font.setBold(style.bold);
    return font;
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// ---- Application ------------------------------------------------------------

Application::Application(TApplication& owner, int& argc, char** argv)
    : QApplication(argc, argv), owner_(owner)
{
    // Desktops match the window to the installed desktop entry by this.
    setDesktopFileName(QStringLiteral(PIVEK_APP_ID));
    // The window is German; so are the texts that Qt itself puts on it. The
    // translations come with Qt (Debian: qt6-translations-l10n); without
    // them those texts stay English.
    if (german_.load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&german_);
    }
    QAccessible::installFactory(AccessibleFactory);

    // QApplication has switched the C library to the regional settings.
    // pivek reads and writes its numbers with its own exact conversions and
    // puts the regional separator in itself; the C library's numeric
    // conventions go back to the point, so that nothing else in the process
    // (Qt's plugins included) reads a comma where a point is meant.
    std::setlocale(LC_NUMERIC, "C");
}

void Application::UseProgramIcon()
{
    programIconWanted_ = true;
    if (firstFrameShown_) FirstFrameShown();
}

void Application::FirstFrameShown()
{
    firstFrameShown_ = true;
    if (!programIconWanted_) return;
    programIconWanted_ = false;
    // MAINICON, built into the program in these sizes.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/MAINICON/pivek-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
}

bool Application::event(QEvent* e)
{
    if (e->type() == QEvent::LocaleChange) owner_.SettingsChanged();
    return QApplication::event(e);
}

// ---- FormClient -------------------------------------------------------------

FormClient::FormClient(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Client"));
    // The window's background is the system's button face.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
}

// ---- Announcement -----------------------------------------------------------

Announcement::Announcement(QWidget* parent) : QWidget(parent), notice_(new AnnouncementNotice(this))
{
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

AnnouncementNotice::AnnouncementNotice(Announcement* line) : QWidget(line)
{
    setObjectName(QStringLiteral("AnnouncementNotice"));
    setFocusPolicy(Qt::NoFocus);
}

QString AnnouncementNotice::Text() const
{
    return static_cast<const Announcement*>(parentWidget())->Text();
}

void Announcement::Say(const QString& text)
{
    text_ = text;
    // Shown to assistive technology alone: on the screen the results are
    // already there.
    Announce(notice_, QAccessible::ObjectShow);
}

// ---- Form -------------------------------------------------------------------

Form::Form(TForm& owner) : owner_(owner), client_(new FormClient(nullptr))
{
    firstFrameDeadline_.setSingleShot(true);
    connect(&firstFrameDeadline_, &QTimer::timeout, this, [this] { ReleaseFirstFrame(); });
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidget(client_);
    setWidgetResizable(true);

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && screen->logicalDotsPerInchY() > 0) {
        densityRatio_ = screen->logicalDotsPerInchY() / 96.0;
    }
}

void Form::SetName(std::string_view name)
{
    setObjectName(ToQString(name));
}

void Form::SetTitle(std::string_view title)
{
    setWindowTitle(ToQString(title));
}

int Form::TextHeight(const FontStyle& font)
{
    return QFontMetrics(FontOf(font)).height();
}

void Form::SetWindowFont(const FontStyle& font)
{
    setFont(FontOf(font));
}

std::unique_ptr<LabelPeer> Form::CreateLabel(TLabel&)
{
    return std::make_unique<Label>(client_);
}

std::unique_ptr<EditPeer> Form::CreateEdit(TEdit& edit)
{
    return std::make_unique<Edit>(client_, edit);
}

void Form::SetOuterBounds(const WindowBounds& bounds)
{
    outer_ = QRect(bounds.left, bounds.top, bounds.width, bounds.height);
    outerFitted_ = false;
    // Screen pixels, whatever the scaling of the window's contents.
    const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    move(qRound(bounds.left / ratio), qRound(bounds.top / ratio));
    FitOuterSize();
}

void Form::FitOuterSize()
{
    if (outerFitted_ || outer_.isEmpty()) return;
    const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    resize(qRound(outer_.width() / ratio) - frame.width(),
           qRound(outer_.height() / ratio) - frame.height());
    // Once the frame is known the size is final; until then it is set again.
    if (frame != QSize(0, 0)) outerFitted_ = true;
}

void Form::Announce(std::string_view text)
{
    // Made when first needed, so that it follows every control.
    if (announcement_ == nullptr) announcement_ = new Announcement(client_);
    announcement_->Say(ToQString(text));
}

void Form::SetScrollArea(const AreaSize& area)
{
    client_->setMinimumSize(area.width, area.height);
    // The scroll area works its scroll bars out anew for the new size.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

// How long a window that has been shown but not activated keeps its first
// frame back. Window systems activate a new window within a few milliseconds
// of showing it; a window that opens without the focus appears after this.
constexpr int kFirstFrameWait = 300;

void Form::Show()
{
    // The results are calculated when the window is first activated (the
    // activation rule), and the window system asks for the first frame
    // before the focus arrives. Painting it then would show the placeholders
    // for a moment; so the window's expose requests wait for the activation.
    create();
    windowHandle()->installEventFilter(this);
    holdingFirstFrame_ = true;
    firstFrameDeadline_.start(kFirstFrameWait);
    show();
    activateWindow();
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    if (holdingFirstFrame_ && e->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        exposeHeld_ = true;
        return true;
    }
    return QScrollArea::eventFilter(watched, e);
}

void Form::ReleaseFirstFrame()
{
    if (!holdingFirstFrame_) return;
    holdingFirstFrame_ = false;
    firstFrameDeadline_.stop();
    windowHandle()->removeEventFilter(this);
    if (exposeHeld_ && windowHandle()->isExposed()) {
        // The whole window, which is what the first expose asks for.
        QExposeEvent expose(QRect(QPoint(0, 0), windowHandle()->size()));
        QCoreApplication::sendEvent(windowHandle(), &expose);
    }
    exposeHeld_ = false;
    static_cast<Application*>(QCoreApplication::instance())->FirstFrameShown();
}

void Form::showEvent(QShowEvent* e)
{
    QScrollArea::showEvent(e);
    FitOuterSize();
}

bool Form::event(QEvent* e)
{
    if (e->type() != QEvent::WindowActivate) return QScrollArea::event(e);

    FitOuterSize();
    outerFitted_ = true;
    const bool result = QScrollArea::event(e);
    owner_.ReceivedFocus();
    // The first activation has calculated the results: the first frame
    // shows them.
    ReleaseFirstFrame();
    return result;
}

// ---- Label ------------------------------------------------------------------

Label::Label(QWidget* parent) : ControlWidget<QWidget, LabelPeer>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::SetText(std::string_view text)
{
    text_ = ToQString(text);
    update();
    // A screen reader reads each new result.
    Announce(this, QAccessible::NameChanged);
}

void Label::SetDescription(std::string_view description)
{
    description_ = ToQString(description);
    Announce(this, QAccessible::DescriptionChanged);
}

void Label::SetColour(Rgb background, Rgb text)
{
    colour_ = QColor(background.red, background.green, background.blue);
    textColour_ = QColor(text.red, text.green, text.blue);
    update();
}

void Label::SetHint(std::string_view hint)
{
    setToolTip(ToQString(hint));
}

TextExtent Label::MeasureText(std::string_view text)
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On its own background the text has the colour that the component gives
    // it, whatever the palette; elsewhere the palette's.
    painter.fillRect(rect(), colour_ ? *colour_ : palette().color(QPalette::Window));
    painter.setPen(colour_ ? textColour_ : palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QPoint(0, fontMetrics().ascent()), text_);
}

// ---- Edit -------------------------------------------------------------------

Edit::Edit(QWidget* parent, TEdit& owner)
    : ControlWidget<QLineEdit, EditPeer>(parent), owner_(owner)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [&owner] { owner.UserChanged(); });
}

void Edit::SetText(std::string_view text)
{
    setText(ToQString(text));
}

std::string Edit::Text()
{
    return ToUtf8(text());
}

void Edit::Focus()
{
    setFocus(Qt::TabFocusReason);
}

void Edit::SetAccessibleName(std::string_view name)
{
    setAccessibleName(ToQString(name));
}

void Edit::SetDescription(std::string_view description)
{
    setAccessibleDescription(ToQString(description));
}

QRect Edit::CharacterRect(int offset) const
{
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size()) return {};
    // Measured from the caret, which stands where the box has scrolled to.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int left = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                     metrics.horizontalAdvance(shown.left(cursorPosition()));
    const QRect character(left, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                          caret.height());
    return {mapToGlobal(character.topLeft()), character.size()};
}

void Edit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    switch (e->reason()) {
    case Qt::MouseFocusReason:        // the click places the caret
    case Qt::ActiveWindowFocusReason: // the window regains the focus: keep the selection
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
        break;
    }
}

bool Edit::focusNextPrevChild(bool next)
{
    return owner_.TabPressed(!next) || QLineEdit::focusNextPrevChild(next);
}

// ---- Timer ------------------------------------------------------------------

Timer::Timer(TTimer& owner)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [&owner] { owner.Elapsed(); });
}

// ---- System -----------------------------------------------------------------

System::System(TApplication& owner, int& argc, char** argv) : application_(owner, argc, argv) {}

std::unique_ptr<FormPeer> System::CreateForm(TForm& form)
{
    return std::make_unique<Form>(form);
}

std::unique_ptr<TimerPeer> System::CreateTimer(TTimer& timer)
{
    return std::make_unique<Timer>(timer);
}

std::string System::ProgramFile()
{
    QString file = QCoreApplication::applicationFilePath();
    if (file.isEmpty() && !QCoreApplication::arguments().isEmpty()) {
        file = QCoreApplication::arguments().constFirst();
    }
    return ToUtf8(file);
}

std::string System::LowerCase(std::string_view text)
{
    return ToUtf8(ToQString(text).toLower());
}

void System::ShowErrorBox(std::string_view title, std::string_view message)
{
    QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void System::UseProgramIcon()
{
    application_.UseProgramIcon();
}

int System::Run()
{
    return QApplication::exec();
}

Form* WidgetOf(const TForm& form)
{
    return static_cast<Form*>(&form.Peer());
}
Label* WidgetOf(const TLabel& label)
{
    return static_cast<Label*>(&label.Peer());
}
Edit* WidgetOf(const TEdit& edit)
{
    return static_cast<Edit*>(&edit.Peer());
}

} // namespace qtwindow

std::unique_ptr<WindowSystem> OpenWindowSystem(TApplication& application, int& argc, char** argv)
{
    return std::make_unique<qtwindow::System>(application, argc, argv);
}

} // namespace pivek
