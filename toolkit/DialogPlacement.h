// After the display has changed, a dialog of ours that it cuts is centred on it again.
#pragma once

#include <windows.h>

namespace toolkit {

// Every visible window of this thread with a caption (forms, message boxes, input dialogs) that
// does not lie whole on `display` is centred on it.
void CentreCutDialogs(const RECT& display);

// Where a window of that outer size goes: unchanged when whole on the display, else centred
// (its top-left corner kept on the display when it is larger than the display).
RECT PlaceWhole(const RECT& window, const RECT& display);

}  // namespace toolkit
