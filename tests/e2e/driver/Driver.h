// The end-to-end driver in one include: start mildan.exe, find its windows, type and click,
// read texts and pixels.
#pragma once

#include "Clipboard.h"
#include "CodePageCopy.h"
#include "ControlFonts.h"
#include "DisplayDensity.h"
#include "DriverError.h"
#include "FindWindows.h"
#include "Focus.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "MildanRun.h"
#include "ProcessStart.h"
#include "Screenshot.h"
#include "Shortcut.h"
#include "SystemIcons.h"
#include "Taskbar.h"
#include "Text.h"
#include "TextInk.h"
#include "VersionRecord.h"
#include "Wait.h"
#include "WindowInfo.h"
