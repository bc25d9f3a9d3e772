/*
 * Lets one runCommand call through, keeping its words and, given a stream, writing them as a JSON
 * array with a trailing comma; steps and errors leave no trace.
 */
#include "ExportBuilder2.h"
#include "JSONValue.h"

#include <QTextStream>

ExportBuilder2::ExportBuilder2(QTextStream *stream) : stream(stream) {}

void ExportBuilder2::beginStep(ProjectElement *, const QString &, const QString &, int) {}

void ExportBuilder2::endStep(ProjectElement *, const QString &) {}

void ExportBuilder2::error(const QString &) {}

void ExportBuilder2::runCommand(const QString &, const QStringList &command, const QString &)
{
    // Only the compile command counts, not the listing that may follow it.
    if (written)
        return;
    // Set before the stream test, so a builder without a stream also keeps the first command.
    written = true;
    arguments = command;
    if (!stream)
        return;
    *stream << "\"arguments\":[";
    for (int i = 0; i < command.size(); ++i) {
        if (i)
            *stream << ',';
        *stream << '"' << JSON::escapeString(command[i]) << '"';
    }
    *stream << "],";
}
