// The Win32 backend of pivek's component layer: the peers of forms, labels
// and edit boxes, and the application's services, on the plain Windows API
// with its wide-character functions. Only the window system's part of each
// behaviour is here; the rules themselves are in toolkit.h and
// toolkitrules.h.
//
//   formwindow.h      the form: its window, layout, scrolling, focus, density
//   controlpeers.h    the labels and edit boxes on it
//   systemservices.h  the application's services and the message loop
//   windowfont.h      the window's font family
//   announcement.h    what the window has screen readers read out
//   timer.h           the timers
#pragma once

#include "announcement.h"
#include "controlpeers.h"
#include "formwindow.h"
#include "systemservices.h"
#include "timer.h"
#include "windowfont.h"
