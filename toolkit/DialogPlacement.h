// Where the dialogs of ours go: centred on the display they come up on, and centred on it again
// when they do not lie whole on it (after a display change, or when they follow the user to
// another display); in front of the windows that cover the displays.
#pragma once

#include <windows.h>

#include <vector>

namespace toolkit {

// A window of that size centred on the display (its top-left corner kept on the display when it
// is larger than the display).
RECT Centred(LONG width, LONG height, const RECT& display);

// Where a window of that outer size goes: unchanged when whole on the display, else centred.
RECT PlaceWhole(const RECT& window, const RECT& display);

class TControl;

// Centres a form on the display. Moved onto a display of another scale, a form is laid out at that
// DPI as it moves: it is centred again at its new size.
void CentreForm(TControl& form, const RECT& display);

// A window with a caption, shown or not yet, that does not lie whole on `display` is centred on it,
// neither activated nor given the focus.
void CentreIfCut(HWND dialog, const RECT& display);

// Every visible window of this thread with a caption (forms, message boxes, input dialogs) that
// does not lie whole on `display` is centred on it, neither activated nor given the focus.
void CentreCutDialogs(const RECT& display);

// The windows that cover displays go behind every dialog and box of this thread that is up (each one
// in front of the hindmost of those is put just behind it), neither activated nor moved; other
// programs' windows keep their places. The system puts a window made or shown later in front.
void KeepBehindDialogs(const std::vector<HWND>& covers);

}  // namespace toolkit
