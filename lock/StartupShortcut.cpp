#include "StartupShortcut.h"

void CreateStartupShortcut() {}
