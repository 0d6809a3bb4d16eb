// pivek: the pedelec range calculator's window, on whichever window system
// the program is linked with.

#include "floatmode.h"
#include "piveku.h"

int main(int argc, char** argv)
{
    using namespace pivek;
    // Extended precision, rounding to nearest, before anything is computed.
    SetExtendedFloatMode();
    // Opens the window system and takes the decimal separator from the
    // regional settings.
    TApplication application(argc, argv);
    application.UseProgramIcon();

    // Builds the window; FormCreate sets its title, captions and hints.
    Form_pivek = new TForm_pivek;
    // Shows it and asks for the keyboard focus: the first activation runs the
    // first recalculation.
    Form_pivek->Show();

    // Closing the window ends the loop and the program.
    const int exitCode = application.Run();
    delete Form_pivek;
    Form_pivek = nullptr;
    return exitCode;
}
