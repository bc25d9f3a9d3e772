#pragma once
// The macro map, the currency of macro expansion and both XML preprocessors, and the list texts
// from which macro maps are made.
#include <QMap>
#include <QString>
#include <QStringList>

using MacroMap = QMap<QString, QString>;

// Splits at ";" where a backslash makes the next character literal (one at the very end is kept).
QStringList splitStringList(const QString &text, bool keepEmpty);
// The inverse: a backslash before every ";" and "\" of an item, the items joined with ";".
QString joinStringList(const QStringList &items);
// "name=value" entries: the name ends at the first "="; no "=" gives an empty value; later entries win.
MacroMap makeMacroMap(const QStringList &entries);
// True for the nine date and time macro names, with their current local value in `value`.
bool builtinMacroValue(const QString &name, QString &value);
