#pragma once
// The pieces of JSON text that the writer appends: numbers and line breaks; strings are escaped
// with appendEscapedString.
#include <QString>

namespace JSON {

// Integers exactly, other numbers in the shortest form that reads back to the same double.
void appendNumber(QString &out, double number);
// A line feed and the indentation of the next line.
void appendLineBreak(QString &out, int spaces);
// The text without the spaces and line feeds outside string literals; inside a string a backslash
// escapes the next character, so an escaped quote does not end it.
QString compactText(const QString &text);

} // namespace JSON
