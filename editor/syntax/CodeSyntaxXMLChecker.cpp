#include "CodeSyntaxXMLChecker.h"

#include <QXmlStreamReader>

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
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(namespaces);
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError()) {
        if (message)
            *message = QStringLiteral("Valid Syntax");
        return true;
    }
    errorMessage = reader.errorString();
    errorLine = int(reader.lineNumber());
    // Columns count from 1: an error met before any character of its line, as in an empty text,
    // is at the first.
    errorColumn = qMax(1, int(reader.columnNumber()));
    if (message)
        *message = errorMessage;
    if (line)
        *line = errorLine;
    if (column)
        *column = errorColumn;
    return false;
}
