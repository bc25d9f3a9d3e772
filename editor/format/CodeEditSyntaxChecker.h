#pragma once
// An in-process syntax check for one file type, and the process-wide table that chooses one by
// the file's lower-cased extension.
#include <QString>

class CodeEditSyntaxChecker
{
public:
    virtual ~CodeEditSyntaxChecker() = default;
    // False with a message and a 1-based line and column at the first error.
    virtual bool check(const QString &text, QString &message, int &line, int &column) = 0;

    // Not owned; null removes the entry.
    static void registerChecker(const QString &extension, CodeEditSyntaxChecker *checker);
    static CodeEditSyntaxChecker *forFile(const QString &fileName);
};
