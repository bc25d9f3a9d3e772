#pragma once
// The read-only disassembly of a program file as the toolchain's objdump prints it, optionally with
// source lines between the instructions; instruction lines are rewritten compactly and mapped to
// their addresses. New listings keep the view's scroll position.
#include "FileDisassemblyCodeEdit.h"

class ObjdumpDisassemblyCodeEdit : public FileDisassemblyCodeEdit
{
    Q_OBJECT

public:
    // The program is a path or a bare name found on the search path.
    ObjdumpDisassemblyCodeEdit(QWidget *window, const QString &file, const QString &objdumpProgram,
                               bool interleaveSource, Qt::WindowFlags flags);

    // Runs objdump and fills the view; false when it did not end with status 0.
    bool generateListing() override;
    // The listing line of one output line; an instruction line also goes into the map.
    static QString listingLine(const QString &line, int lineNumber, DisassemblyLineMap &map);

    using CodeEdit::setLines;
    void setLines(const QStringList &lines) override;

    QString objdumpProgram;
    bool interleaveSource;
};
