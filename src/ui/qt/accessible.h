// What assistive technology sees of the Qt backend's widgets: the window is
// a frame named by its title, a label static text named by what it shows,
// an edit box editable text (editaccessible.h), the announcements a status
// line holding a notification. Qt asks the factory installed here for each
// widget's accessible object when assistive technology first asks for it.
#pragma once

#include <QAccessible>
#include <QWidget>

namespace pivek::qtwindow {

// Has Qt build the accessible objects of pivek's widgets.
void InstallAccessibleFactory();

// Tells assistive technology, if any listens, that a property of a widget
// has changed.
void NotifyAssistiveTechnology(QWidget* widget, QAccessible::Event change);

} // namespace pivek::qtwindow
