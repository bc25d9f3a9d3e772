#pragma once
// The letter-case conversions of the editor's case commands, one UTF-16 unit at a time so that a
// text keeps its length, and the conversions between snake_case and camelCase.
#include <QString>

namespace CodeEditCaseConversion {
QString upper(const QString &text);
QString lower(const QString &text);
// Upper case with every "0X" prefix written "0x" again.
QString upperHex(const QString &text);
QChar switchCase(QChar c);
QString switchCase(const QString &text);
QString camelCase(const QString &text);
QString splitCase(const QString &text);
} // namespace CodeEditCaseConversion
