#include "systemservices.h"

#include <QMessageBox>

#include <clocale>

#include "accessible.h"
#include "formwindow.h"
#include "pivekversion.h"
#include "qttext.h"
#include "timer.h"

namespace pivek::qtwindow {

// ---- Application ------------------------------------------------------------

Application::Application(TApplication& owner, int& argc, char** argv)
    : QApplication(argc, argv), owner_(owner)
{
    // Desktops match the window to the installed desktop entry by this.
    setDesktopFileName(QStringLiteral(PIVEK_APP_ID));
    german_.Install();
    InstallAccessibleFactory();

    // QApplication has switched the C library to the regional settings.
    // pivek reads and writes its numbers with its own exact conversions and
    // puts the regional separator in itself; the C library's numeric
    // conventions go back to the point, so that nothing else in the process
    // (Qt's plugins included) reads a comma where a point is meant.
    std::setlocale(LC_NUMERIC, "C");
}

Application& Application::Instance()
{
    return *static_cast<Application*>(QCoreApplication::instance());
}

bool Application::event(QEvent* e)
{
    if (e->type() == QEvent::LocaleChange) owner_.SettingsChanged();
    return QApplication::event(e);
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

} // namespace pivek::qtwindow

namespace pivek {

std::unique_ptr<WindowSystem> OpenWindowSystem(TApplication& application, int& argc, char** argv)
{
    return std::make_unique<qtwindow::System>(application, argc, argv);
}

} // namespace pivek
