#include "toolkit.h"

#include <QChildEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "utilstr.h"

namespace {

// "MS Sans Serif" where the system has it, else a sans-serif of similar
// proportions.
const QStringList kFontFamilies{"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};

QFont FontOfFamily(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(kFontFamilies);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize < 1 ? 1 : pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

// ---- TApplication -----------------------------------------------------------

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // QApplication has switched the C library to the regional settings. The
    // digits of displayed numbers come from the C library's conversions and
    // must keep the point there; the regional separator is put in by the
    // number formatting itself.
    std::setlocale(LC_NUMERIC, "C");
    ReadRegionalSettings();
}

QString TApplication::TitleFromFileName(const QString& programFile)
{
    QString name = QFileInfo(programFile).fileName();
    const qsizetype stop = name.indexOf(u'.');
    if (stop >= 0) name.truncate(stop);
    if (name.isEmpty()) return name;
    // The first letter keeps its case; every letter after it is lower case.
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::Title()
{
    QString file = QCoreApplication::applicationFilePath();
    if (file.isEmpty() && !QCoreApplication::arguments().isEmpty()) {
        file = QCoreApplication::arguments().constFirst();
    }
    return TitleFromFileName(file);
}

void TApplication::Dispatch(const TNotifyEvent& handler, QObject* sender) noexcept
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
    ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString& message)
{
    QString text = message;
    if (!text.endsWith(u'.')) text += u'.';
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void TApplication::ReadRegionalSettings()
{
    const QString point = QLocale::system().decimalPoint();
    SetDecimalSeparator(point.isEmpty() ? std::string(".") : point.toUtf8().toStdString());
}

bool TApplication::event(QEvent* e)
{
    if (e->type() == QEvent::LocaleChange) ReadRegionalSettings();
    return QApplication::event(e);
}

// ---- TFormClient ------------------------------------------------------------

TFormClient::TFormClient(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Client"));
    // The window's background is the system's button face.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
}

void TFormClient::childEvent(QChildEvent* e)
{
    if (e->added() && e->child()->isWidgetType()) {
        e->child()->installEventFilter(this);
    }
    QWidget::childEvent(e);
    if (e->removed()) UpdateExtent();
}

bool TFormClient::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        UpdateExtent();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void TFormClient::UpdateExtent()
{
    QRect extent;
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && !control->isHidden()) extent |= control->geometry();
    }
    const QSize needed(qMax(0, extent.right() + 1), qMax(0, extent.bottom() + 1));
    if (needed == minimumSize()) return;
    setMinimumSize(needed);
    // Let the scroll area recompute its scroll bars for the new extent.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(area, &request);
            break;
        }
    }
}

// ---- TForm ------------------------------------------------------------------

TForm* TForm::focusedForm_ = nullptr;

TForm::TForm(QWidget* parent)
    : QScrollArea(parent), client_(new TFormClient(nullptr))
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

TForm::~TForm()
{
    if (focusedForm_ == this) focusedForm_ = nullptr;
}

void TForm::SetWindowFont(int pixelHeight)
{
    const QFont designFont = FontOfFamily(pixelHeight, false);
    const QFont screenFont =
        FontOfFamily(static_cast<int>(std::lround(pixelHeight * densityRatio_)), false);
    layoutScale_ = 1.0;
    if (densityRatio_ != 1.0) {
        const int designHeight = QFontMetrics(designFont).height();
        const int screenHeight = QFontMetrics(screenFont).height();
        if (designHeight > 0) layoutScale_ = double(screenHeight) / designHeight;
    }
    setFont(screenFont);
}

QFont TForm::ScaledFont(int pixelHeight, bool bold) const
{
    return FontOfFamily(static_cast<int>(std::lround(pixelHeight * layoutScale_)), bold);
}

int TForm::Scale(int designPixels) const
{
    return static_cast<int>(std::lround(designPixels * layoutScale_));
}

void TForm::SetOuterBounds(int left, int top, int width, int height)
{
    outer_ = QRect(left, top, width, height);
    outerFitted_ = false;
    // Screen pixels, whatever the scaling of the window's contents.
    const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    move(qRound(left / ratio), qRound(top / ratio));
    FitOuterSize();
}

void TForm::FitOuterSize()
{
    if (outerFitted_ || outer_.isEmpty()) return;
    // The outer size is given in screen pixels and is not scaled with the
    // screen's density.
    const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    resize(qRound(outer_.width() / ratio) - frame.width(),
           qRound(outer_.height() / ratio) - frame.height());
    // Once the frame is known the size is final; until then it is set again.
    if (frame != QSize(0, 0)) outerFitted_ = true;
}

void TForm::SetTabOrder(const std::vector<QWidget*>& controls)
{
    firstControl_ = controls.empty() ? nullptr : controls.front();
    for (size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

void TForm::showEvent(QShowEvent* e)
{
    QScrollArea::showEvent(e);
    FitOuterSize();
}

bool TForm::event(QEvent* e)
{
    if (e->type() != QEvent::WindowActivate) return QScrollArea::event(e);

    FitOuterSize();
    outerFitted_ = true;
    const bool result = QScrollArea::event(e);
    if (focusedForm_ != this) {
        focusedForm_ = this;
        if (!activatedOnce_) {
            activatedOnce_ = true;
            if (firstControl_ != nullptr) firstControl_->setFocus(Qt::TabFocusReason);
        }
        TApplication::Dispatch(OnActivate, this);
    }
    return result;
}

// ---- TLabel -----------------------------------------------------------------

TLabel::TLabel(QWidget* parent, Alignment alignment) : QWidget(parent), alignment_(alignment)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLabel::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    AdjustBounds();
}

void TLabel::SetText(const QString& text)
{
    // Every recalculation writes every result line; one whose text stays the
    // same needs neither measuring nor painting again.
    if (text == text_) return;
    text_ = text;
    AdjustBounds();
    update();
}

void TLabel::SetColour(const QColor& colour)
{
    if (colour_ == colour) return;
    colour_ = colour;
    update();
}

void TLabel::SetHint(const QString& hint)
{
    hint_ = hint;
    UpdateToolTip();
}

void TLabel::SetShowHint(bool show)
{
    showHint_ = show;
    UpdateToolTip();
}

void TLabel::UpdateToolTip()
{
    setToolTip(showHint_ ? hint_ : QString());
}

void TLabel::AdjustBounds()
{
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text_.isEmpty() ? QStringLiteral(" ") : text_);
    const int height = metrics.height();
    const QRect old = geometry();
    const int left = alignment_ == Alignment::Right ? old.x() + old.width() - width : old.x();
    setGeometry(left, old.y(), width, height);
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour_ ? *colour_ : palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QPoint(0, fontMetrics().ascent()), text_);
}

void TLabel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) AdjustBounds();
    QWidget::changeEvent(e);
}

// ---- TEdit ------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this] { TApplication::Dispatch(OnChange, this); });
}

void TEdit::focusInEvent(QFocusEvent* e)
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
