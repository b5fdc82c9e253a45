// The toolkit's own window messages, each with a number of its own.
#pragma once

#include <windows.h>

namespace toolkit {

// To the application's window: hand activation on to the window in use, outside WM_ACTIVATE.
inline constexpr UINT kActivateLastPopupMessage = WM_APP + 1;
// To a form's window: run its activation handler outside WM_ACTIVATE, as it may open modal dialogs.
inline constexpr UINT kFormActivateMessage = WM_APP + 2;
// To the application's window: show itself (its task list entry), after the main form.
inline constexpr UINT kShowApplicationMessage = WM_APP + 3;
// To the application's window: flash the caption of the window in use, once it is up.
inline constexpr UINT kRequestAttentionMessage = WM_APP + 4;
// To the application's window, posted as a message box opens: taken inside the box's own loop,
// once the box is there, it puts the box on the dialog display.
inline constexpr UINT kPlaceMessageBoxMessage = WM_APP + 5;

}  // namespace toolkit
