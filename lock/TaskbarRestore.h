// The taskbars that the lock hides, shown again however its process ends: a fault, a C++ error
// that ends it (std::terminate), or, through the watcher, a kill from outside.
#pragma once

// Which taskbars the lock hides: the primary one, and with every display covered the others.
enum class HiddenTaskbars { None, Primary, All };

// Shows the hidden taskbars of the kinds named. Only looks windows up and posts show requests:
// it throws nothing, allocates nothing and never waits for the shell, so a failing process can
// call it.
void ShowHiddenTaskbars(HiddenTaskbars hidden) noexcept;

// From now on a fault or std::terminate in this process shows these before the process ends
// as it would have ended. The handlers are installed on the first call.
void ShowHiddenTaskbarsOnFault(HiddenTaskbars hidden);
