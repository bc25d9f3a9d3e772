#pragma once
// Writes the text symbol file of an x86-64 ELF program or library: its module line, a function
// record for every sized function symbol with the source lines of its DWARF line tables and the
// calls inlined into it, and call-frame rules from its ".eh_frame".
#include <QString>

struct SymbolFile
{
    QString debugFile;       // the file's base name
    QString debugIdentifier; // from its build identifier
    QString text;
};

// Throws HException naming the file when it is not an x86-64 ELF file with a build identifier.
SymbolFile writeSymbolFile(const QString &elfPath);
// The debug file and identifier of a symbol file that writeSymbolFile wrote before, from its module
// line; its text is not read. Throws HException naming the file when it is none.
SymbolFile symbolFileModule(const QString &path);
// The debug identifier that writeSymbolFile would file the symbols under, from the file's build
// identifier alone, without the work of writing them; throws as writeSymbolFile does.
QString symbolFileIdentifier(const QString &elfPath);
