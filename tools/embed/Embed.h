#pragma once
// Turns a file into C source: a constant byte array holding the file, or the text of the file after
// the XML preprocessor or the XHTML page loader.
#include <QByteArray>
#include <QStringList>

// The array's source: rows of 16 bytes, each row indented by two blanks when `indent` is set.
QByteArray cArraySource(const QString &name, const QByteArray &bytes, bool indent);
// Writes the array to the file, replacing it only once complete; throws HException "cannot open output file".
void writeCArray(const QString &name, const QString &path, const QByteArray &bytes, bool indent = false);
// The program over its arguments (program name first); the exit status.
int runEmbed(const QStringList &arguments);
