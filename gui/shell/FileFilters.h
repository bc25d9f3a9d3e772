#pragma once
// The IDE-wide file filters, in the order the main window adds them: each a name, "|" and the
// extensions separated by ";" ("All Files|*" stands for every file).
#include <QStringList>

QStringList &fileFilters();
