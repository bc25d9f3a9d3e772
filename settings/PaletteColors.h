#pragma once
// The 25 named palette colours that mark bookmarks and project items, each a fill style id; the
// 20 hues leave out the greys.
#include <QStringList>

const QStringList &paletteColorNames();
QStringList paletteHueNames();
// 0 for a name that is not a palette name (compared exactly).
int paletteColorIndex(const QString &name);
void registerPaletteColor(const QString &name, int id);
