/*
 * Parses the text into a temporary DOM document and hands out the parser's verdict, with option
 * bits that persist from one check to the next.
 */
#include "CodeSyntaxXMLChecker.h"

#include <QDomDocument>

CodeSyntaxXMLChecker::CodeSyntaxXMLChecker()
{
    setOptions(0);
}

bool CodeSyntaxXMLChecker::setOptions(int options)
{
    optionBits = options;
    namespaces = (options & 0xF) == 0xF;
    return namespaces;
}

bool CodeSyntaxXMLChecker::check(const QString &text, QString *message, int *line, int *column, int options)
{
    if (options != 0)
        setOptions(options);
    QDomDocument document(QStringLiteral("XML"));
    if (document.setContent(text, namespaces, &errorMessage, &errorLine, &errorColumn)) {
        // Success writes only the message; line and column keep the caller's values.
        if (message)
            *message = QStringLiteral("Valid Syntax");
        return true;
    }
    if (message)
        *message = errorMessage;
    if (line)
        *line = errorLine;
    if (column)
        *column = errorColumn;
    return false;
}
