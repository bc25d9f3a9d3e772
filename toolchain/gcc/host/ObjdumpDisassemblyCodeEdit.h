#pragma once
// The read-only disassembly of a program file as the toolchain's objdump prints it, optionally with
// source lines between the instructions; instruction lines are rewritten compactly and mapped to
// their addresses. The editor view shows `lines`; it replaces replaceLines to refresh itself.
#include "DisassemblyLineMap.h"
#include "Path.h"

#include <QStringList>
#include <memory>

class ObjdumpDisassemblyCodeEdit
{
public:
    // The program is a path or a bare name found on the search path.
    ObjdumpDisassemblyCodeEdit(const Path &file, const QString &objdumpProgram, bool interleaveSource);
    virtual ~ObjdumpDisassemblyCodeEdit();

    // Runs objdump and fills the view; false when it did not end with status 0.
    virtual bool loadDisassembly();
    // The listing line of one output line; an instruction line also goes into the map.
    static QString listingLine(const QString &line, int lineNumber, DisassemblyLineMap &map);

    virtual void replaceLines(const QStringList &newLines);
    // The text split at line feeds, empty parts kept.
    void showText(const QString &text);

    Path file;
    QString objdumpProgram;
    bool interleaveSource;
    QStringList lines;
    // Null until a listing has loaded.
    std::unique_ptr<DisassemblyLineMap> lineMap;
};
