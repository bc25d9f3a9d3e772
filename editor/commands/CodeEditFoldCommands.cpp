// The editor's commands that collapse foldable regions: at the caret, nested, all, by level, and
// the toggles.
#include <widget/CodeEdit.h>

#include <buffer/CodeEditLine.h>

namespace {

bool isHeader(const CodeEditLine *line)
{
    return line && line->foldKind() == CodeEditLine::FoldStart;
}

} // namespace

void CodeEditFoldCommands::collapseFoldAt(int lineIndex, CodeEditLine *line, int view, bool moveCaret)
{
    if (!isHeader(line) || lines.isCollapsed(lineIndex, view))
        return;
    beginEdit();
    lines.setCollapsed(lineIndex, view, true);
    const int level = line->foldLevel;
    bool caretInside = false;
    for (int i = lineIndex + 1; i < lines.lineCount() && lines.line(i)->foldLevel > level; ++i)
        caretInside = caretInside || (moveCaret && caretLine == i);
    if (caretInside)
        setCaretPosition({lineIndex, int(lines.lineText(lineIndex).size())});
    endEdit(RowsChanged | RepaintAll | ClearBlockSelection);
}

void CodeEditFoldCommands::toggleFoldAt(int lineIndex, CodeEditLine *line, int view)
{
    if (lines.isCollapsed(lineIndex, view))
        expandFoldAt(lineIndex, line, view);
    else
        collapseFoldAt(lineIndex, line, view, true);
}

int CodeEditFoldCommands::foldHeaderAroundCaret()
{
    const CodeEditLine *lineAtCaret = lines.line(caretLine);
    if (!lineAtCaret)
        return -1;
    const int depth = lineAtCaret->foldLevel;
    for (int i = caretLine; i > 0; --i) {
        const CodeEditLine *l = lines.line(i);
        if (isHeader(l) && l->foldLevel < depth)
            return i;
        if (l->foldLevel <= 0)
            return -1;
    }
    return isHeader(lines.line(0)) && lines.line(0)->foldLevel < depth ? 0 : -1;
}

void CodeEdit::collapseFold()
{
    if (!foldingAvailable())
        return;
    CodeEditLine *line = lines.line(caretLine);
    if (isHeader(line) && !lines.isCollapsed(caretLine, viewIndex)) {
        collapseFoldAt(caretLine, line, viewIndex, true);
        return;
    }
    const int header = foldHeaderAroundCaret();
    if (header >= 0)
        collapseFoldAt(header, lines.line(header), viewIndex, true);
}

void CodeEdit::collapseFoldRecursively()
{
    if (!foldingAvailable())
        return;
    const int header = isHeader(lines.line(caretLine)) ? caretLine : foldHeaderAroundCaret();
    if (header < 0)
        return;
    const int level = lines.line(header)->foldLevel;
    beginEdit();
    collapseFoldAt(header, lines.line(header), viewIndex, true);
    for (int i = header + 1; i < lines.lineCount() && lines.line(i)->foldLevel > level; ++i)
        collapseFoldAt(i, lines.line(i), viewIndex, true);
    endEdit();
}

void CodeEdit::collapseAllFolds()
{
    if (!foldingAvailable())
        return;
    beginEdit();
    for (int i = 0; i < lines.lineCount(); ++i)
        collapseFoldAt(i, lines.line(i), viewIndex, true);
    endEdit();
}

void CodeEdit::collapseFolds(int level)
{
    if (!foldingAvailable())
        return;
    beginEdit();
    int depth = 0;
    for (int i = 0; i < lines.lineCount(); ++i) {
        CodeEditLine *line = lines.line(i);
        if (line->foldKind() == CodeEditLine::FoldStart && ++depth == level)
            collapseFoldAt(i, line, viewIndex, true);
        else if (line->foldKind() == CodeEditLine::FoldEnd)
            --depth;
    }
    endEdit();
}

void CodeEdit::toggleFold()
{
    if (!foldingAvailable())
        return;
    const int header = isHeader(lines.line(caretLine)) ? caretLine : foldHeaderAroundCaret();
    if (header >= 0)
        toggleFoldAt(header, lines.line(header), viewIndex);
}

void CodeEdit::toggleAllFolds()
{
    if (!foldingAvailable())
        return;
    beginEdit();
    for (int i = 0; i < lines.lineCount(); ++i) {
        CodeEditLine *line = lines.line(i);
        if (isHeader(line) && line->foldLevel == 0)
            toggleFoldAt(i, line, viewIndex);
    }
    endEdit();
}
