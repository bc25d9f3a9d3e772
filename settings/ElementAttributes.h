#pragma once
// How property definitions read their elements: attributes as UTF-8 text (null when absent) and
// numbers that never fail (what does not parse is 0).
#include <QString>

class XMLElement;

QString elementAttributeText(const XMLElement *element, const char *name);
// Base 0 follows C: a leading "0x" is hexadecimal, a leading "0" octal.
int numberOr0(const QString &text, int base);
