#include "MainWindowGlobals.h"

Actions *ideActions = nullptr;
CorvelAction *windowListActions[WindowListActionCount] = {};
CorvelAction *noOpenEditorsAction = nullptr;
FluentRibbon *ribbon = nullptr;
BuildLog *processBuildLog = nullptr;
BuildLog *processTargetLog = nullptr;
