// The keyboard's state as the message being handled saw it.
#pragma once

#include <windows.h>

namespace toolkit {

// The key was held down (the state's high bit).
inline bool KeyDown(int key) { return GetKeyState(key) < 0; }

inline bool ModifierDown() { return KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) || KeyDown(VK_MENU); }

}  // namespace toolkit
