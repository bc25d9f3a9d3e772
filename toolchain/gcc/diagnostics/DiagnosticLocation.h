#pragma once
// Where a diagnostic line points: the "file:line:column" that GCC-style tools write.
#include <QByteArray>
#include <QString>

// Scans "file:line:column" in a line: the file starts at the first "/" or "./" that begins the
// text or follows a space (else at the start) and runs to the next ":". Line and column are -1
// when absent. The position after the location, or -1 when the text has no ":" there.
int parseDiagnosticLocation(const QByteArray &text, QString &file, int &line, int &column);
