#pragma once
// The read-only editors that show the debugger's disassembly: a new listing in the disassembly
// window starts at its top, while the object-dump view keeps its scroll position.
#include <widget/CodeEdit.h>

class DisassemblyCodeEdit : public CodeEdit
{
    Q_OBJECT

public:
    explicit DisassemblyCodeEdit(QWidget *parent);
    using CodeEdit::setLines;
    void setLines(const QStringList &lines) override;
};

class ObjdumpDisassemblyCodeEdit : public CodeEdit
{
    Q_OBJECT

public:
    explicit ObjdumpDisassemblyCodeEdit(QWidget *parent);
    using CodeEdit::setLines;
    void setLines(const QStringList &lines) override;
};
