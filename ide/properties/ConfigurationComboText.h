#pragma once
// The configuration that a properties window's configuration combo stands for.
#include <QString>

class QComboBox;

// The current entry's text; entry 0 stands for the build configuration the main window has chosen
// (none without a main window).
QString configurationComboText(const QComboBox *combo);
