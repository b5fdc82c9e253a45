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

}  // namespace toolkit
