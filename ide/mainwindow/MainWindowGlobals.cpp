#include "MainWindowGlobals.h"

#include <gui/clipboard/ClipboardRingWindow.h>

Actions *ideActions = nullptr;
CorvelAction *windowListActions[WindowListActionCount] = {};
CorvelAction *noOpenEditorsAction = nullptr;
FluentRibbon *ribbon = nullptr;
BuildLog *processBuildLog = nullptr;
BuildLog *processTargetLog = nullptr;
QPointer<ClipboardRingWindow> clipboardRingWindow;
