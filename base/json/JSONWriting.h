#pragma once
// The pieces of JSON text that the writer appends: numbers and line breaks; strings are escaped
// with appendEscapedString.
#include <QString>

namespace JSON {

// Integers exactly, other numbers in the shortest form that reads back to the same double.
void appendNumber(QString &out, double number);
// A line feed and the indentation of the next line.
void appendLineBreak(QString &out, int spaces);

} // namespace JSON
