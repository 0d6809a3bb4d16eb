/*
 * Sets the application's window icon once both the request and the first frame have come, in
 * either order.
 */
#include "programicon.h"

#include <QApplication>
#include <QIcon>

namespace pivek::qtwindow {

void ProgramIcon::Want()
{
    wanted_ = true;
    if (firstFrameShown_) FirstFrameShown();
}

void ProgramIcon::FirstFrameShown()
{
    firstFrameShown_ = true;
    if (!wanted_) return;
    // Used up here, so another window's first frame doesn't build the icon again.
    wanted_ = false;
    // MAINICON, built into the program in these sizes.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/MAINICON/pivek-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace pivek::qtwindow
