// The dock window tests' stand-in main window is moc'ed with this file.
#include "DockCommandsMainWindow.h"
