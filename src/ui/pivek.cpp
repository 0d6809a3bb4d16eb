// pivek: the pedelec range calculator's window.

#include <QIcon>

#include "floatmode.h"
#include "piveku.h"

namespace {

// MAINICON, the program's icon, in the sizes built into the program.
QIcon MainIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/MAINICON/pivek-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    // Extended precision, rounding to nearest, before anything is computed.
    SetExtendedFloatMode();
    // Takes the decimal separator from the regional settings.
    TApplication application(argc, argv);
    TApplication::setWindowIcon(MainIcon());

    // Builds the window; FormCreate sets its title, captions and hints.
    Form_pivek = new TForm_pivek;
    Form_pivek->show();
    // Asks for the keyboard focus: the first activation runs the first
    // recalculation.
    Form_pivek->activateWindow();

    // Closing the window ends the loop and the program.
    const int exitCode = TApplication::exec();
    delete Form_pivek;
    Form_pivek = nullptr;
    return exitCode;
}
