#pragma once
// Finds "file:line:column" in a line of tool output: the file begins at the first word that
// starts with "/" or "./" (else at the start) and ends at the next ":".
#include <QString>

struct SourceLocation
{
    QString file;
    int line = -1;
    int column = -1;
    // Position after the column, else after the line, else right after the ":".
    int end = 0;
};

// False when the text holds no ":" after where the file name would begin.
bool findSourceLocation(const QString &text, SourceLocation &location);
