/*
 * Streams the file name or a placeholder, then the line in parentheses.
 */
#include "SourcePosition.h"

QTextStream &operator<<(QTextStream &stream, const SourcePosition &position)
{
    if (position.file)
        stream << position.file->name;
    else
        stream << "<no file>";
    return stream << '(' << position.line << ')';
}
