#include "formwindow.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "announcement.h"
#include "controlpeers.h"
#include "qttext.h"
#include "windowfont.h"

namespace pivek::qtwindow {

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

// ---- Form -------------------------------------------------------------------

Form::Form(TForm& owner) : owner_(owner), client_(new FormClient(nullptr))
{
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
    // Until the form is shown its controls are placed one by one: the scroll
    // bars are worked out once, for all of them, when it is shown.
    if (shown_) UpdateScrollBars();
}

void Form::UpdateScrollBars()
{
    // The scroll area works its scroll bars out anew for the client's size.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

void Form::Show()
{
    shown_ = true;
    UpdateScrollBars();
    create();
    firstFrame_.Start(windowHandle());
    show();
    activateWindow();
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
    firstFrame_.Release();
    return result;
}

Form* WidgetOf(const TForm& form)
{
    return static_cast<Form*>(&form.Peer());
}

} // namespace pivek::qtwindow
