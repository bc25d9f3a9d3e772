#include "DisassemblyCodeEdit.h"

namespace {
constexpr int DisassemblyKind = 2;
}

DisassemblyCodeEdit::DisassemblyCodeEdit(QWidget *parent) : CodeEdit(parent, Qt::WindowFlags(), DisassemblyKind, false)
{
    readOnly = SilentReadOnly;
}

void DisassemblyCodeEdit::setLines(const QStringList &lines)
{
    beginEdit(RepaintAll);
    setTopLine(0);
    CodeEdit::setLines(lines);
    endEdit();
}

ObjdumpDisassemblyCodeEdit::ObjdumpDisassemblyCodeEdit(QWidget *parent)
    : CodeEdit(parent, Qt::WindowFlags(), DisassemblyKind, false)
{
    readOnly = SilentReadOnly;
}

void ObjdumpDisassemblyCodeEdit::setLines(const QStringList &lines)
{
    beginEdit();
    CodeEdit::setLines(lines);
    endEdit();
}
