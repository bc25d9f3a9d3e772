#pragma once
// The text that stands for a property value in stored files and views.
#include <QString>

class QVariant;

// "true"/"false" for booleans, a string list's entries joined with line feeds, otherwise
// the variant's own conversion to a string.
QString variantToText(const QVariant &value);
