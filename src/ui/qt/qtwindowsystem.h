// The Qt 6 Widgets backend of pivek's component layer: the peers of forms,
// labels and edit boxes, and the application's services. Only the window
// system's part of each behaviour is here; the rules themselves are in
// toolkit.h and toolkitrules.h.
//
//   formwindow.h      the form: its window, size, scroll area, activation
//   firstframe.h      the first frame held back until it shows the results
//   controlpeers.h    the labels and edit boxes on it
//   systemservices.h  the application, its services and the event loop
//   translation.h     Qt's own texts in German
//   programicon.h     the program icon on the windows
//   accessible.h      what assistive technology sees of the widgets
//   editaccessible.h  ... of an edit box
//   announcement.h    what the window has screen readers read out
//   windowfont.h      the window's font family
//   qttext.h          texts between UTF-8 and QString
//   timer.h           the timers
#pragma once

#include "announcement.h"
#include "controlpeers.h"
#include "formwindow.h"
#include "qttext.h"
#include "systemservices.h"
#include "timer.h"
#include "windowfont.h"
