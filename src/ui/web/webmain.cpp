// pivek's page: the same start-up as the desktop programs' (../pivek.cpp),
// for a program that returns from main while its window lives on. The
// browser runs the page's events after main has returned, so the
// application object and the window are kept for the page's whole life and
// never destroyed: nothing of them may go out of scope with main.

#include "floatmode.h"
#include "piveku.h"
#include "planner.h"

int main(int argc, char** argv)
{
    using namespace pivek;
    // Extended precision, rounding to nearest, before anything is computed.
    SetExtendedFloatMode();
    // Opens the window system and takes the decimal separator from the
    // browser's language.
    static TApplication* const application = new TApplication(argc, argv);
    application->UseProgramIcon();

    // Builds the window; FormCreate sets its title, captions and hints.
    Form_pivek = new TForm_pivek;
    // Shows it: the page counts as focused at once, so the first
    // recalculation runs now.
    Form_pivek->Show();
    // The ride planner beside it, from the window's boxes, once the window
    // with its first results has been painted.
    webplanner::Open(*Form_pivek);

    // Hands the events over to the browser and returns.
    return application->Run();
}
