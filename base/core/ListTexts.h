#pragma once
// One element of a ";"-separated list text, escaped so that splitting gives it back.
#include <QString>

// A backslash goes before every ";" and every backslash.
QString escapeListItem(const QString &text);
