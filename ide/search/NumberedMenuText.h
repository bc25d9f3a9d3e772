#pragma once
// The text of a numbered menu entry: the first nine get the accelerators 1 to 9 while
// "Environment/Number Menus" is on.
#include <QString>

QString numberedMenuText(int index, const QString &text);
