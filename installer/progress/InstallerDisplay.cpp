#include "InstallerDisplay.h"

Display *InstallerDisplay::display = nullptr;
int InstallerDisplay::screen = 0;
