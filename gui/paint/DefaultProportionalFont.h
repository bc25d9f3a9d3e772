#pragma once
// The application's proportional font, for the main-font setting when none is stored.
#include <QFont>

// "Segoe UI" at the size, else "Application" at 10 points, "Sans" or "Sans Serif" at 9 points,
// the first the system lists; else the default font.
QFont defaultProportionalFont(int pointSize);
