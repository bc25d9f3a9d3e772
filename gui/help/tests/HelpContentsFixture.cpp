// The help tests' stand-in main window is moc'ed with this file.
#include "HelpContentsFixture.h"
