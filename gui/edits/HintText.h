#pragma once
// The hint a widget shows, from the GUI string table: the part of its name before the first ":"
// followed by ".description"; empty without a name or a string provider.
#include <QString>

QString hintTextFor(const char *name);
