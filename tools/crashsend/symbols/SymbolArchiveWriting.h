#pragma once
// Makes a symbol archive for an installation: the text symbols of every x86-64 ELF program and
// library named, or found directly in a named folder, filed under its debug file and identifier.
#include <QStringList>

// Throws HException when a named file has no symbols to file or the archive cannot be written;
// files found in folders that have none are passed by with a warning on standard error.
void writeSymbolArchive(const QString &archivePath, const QStringList &paths);
