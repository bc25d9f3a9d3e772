#pragma once
// Texts made into source: a C string literal, a block comment, or HTML with its special
// characters escaped; used by the paste-as and convert commands.
#include <QString>

namespace CodeEditLiterals {
// Backslashes and double quotes escaped, line breaks written as "\n", in double quotes.
QString makeString(const QString &text);
// Every "*/" replaced by "**", then the text in "/*" and "*/".
QString makeComment(const QString &text);
QString makeHTML(const QString &text);
} // namespace CodeEditLiterals
