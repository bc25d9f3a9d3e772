#pragma once
// Makes a symbol archive for an installation: the text symbols of every x86-64 ELF program and
// library named, or found directly in a named folder, filed under its debug file and identifier;
// a build writes each program's symbol file once it is linked, and files those.
#include <QStringList>

// Named files may also be symbol files written before. Throws HException when a named file has no
// symbols to file or the archive cannot be written; files found in folders that have none are
// passed by with a warning on standard error.
void writeSymbolArchive(const QString &archivePath, const QStringList &paths);
// Writes the text symbol file of one ELF program or library, whole or not at all; throws
// HException when the program has no symbols to file or the file cannot be written.
void writeModuleSymbolFile(const QString &outputPath, const QString &elfPath);
