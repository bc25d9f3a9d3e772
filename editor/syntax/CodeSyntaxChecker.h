#pragma once
// What an editor's syntax check asks of a checker for its file type.
#include <QString>

class CodeSyntaxChecker
{
public:
    // True when the text is valid; message, line and column, when given, say why not.
    virtual bool check(const QString &text, QString *message, int *line, int *column, int options) = 0;
    // The checker's own options; the result is checker-specific.
    virtual bool setOptions(int options) = 0;
    virtual ~CodeSyntaxChecker() = default;
};
