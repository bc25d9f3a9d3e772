/*
 * Writes the first command it is given as a JSON "arguments" member with a trailing comma and
 * ignores later commands.
 */
#include "ExportBuilder2.h"
#include "JSONValue.h"

#include <QTextStream>

void ExportBuilder2::runCommand(const QString &, const QStringList &arguments, const QString &)
{
    if (written)
        return;
    stream << "\"arguments\":[";
    for (int i = 0; i < arguments.size(); ++i)
        stream << (i ? ",\"" : "\"") << JSON::escapeString(arguments.at(i)) << '"';
    stream << "],";
    written = true;
}
