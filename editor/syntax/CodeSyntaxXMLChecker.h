#pragma once
// Checks that a text is well-formed XML and passes on the parser's message, line and column.
#include "CodeSyntaxChecker.h"

class CodeSyntaxXMLChecker : public CodeSyntaxChecker
{
public:
    CodeSyntaxXMLChecker();

    // Options 0 keep the options of the last check.
    bool check(const QString &text, QString *message, int *line, int *column, int options) override;
    // Namespace processing is on when the low four bits are all set; returns whether it is.
    bool setOptions(int options) override;

    int options() const { return optionBits; }
    bool namespaceProcessing() const { return namespaces; }

private:
    int optionBits = 0;
    bool namespaces = false;
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
};
