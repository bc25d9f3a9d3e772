// Folding: the gutter, collapsed blocks and expanding them.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <parsers/CodeEditParser.h>

#include <algorithm>
#include <climits>

// Folding -----------------------------------------------------------------------------------------

bool CodeEditFolding::showsFoldGutter() const
{
    return editorBoolSetting("Text Editor/Fold Gutter", true) && lines.parser && lines.parser->supportsFolding();
}

// The width doubles as the on/off state that isFoldingEnabled() reads. With an average character
// width of 8 the gutter gets int(2 * 8 + 1) = 17 pixels, and it gets 0 when the setting is off or
// the parser does not fold.
void CodeEditFolding::updateFoldGutter()
{
    setFoldGutterWidth(foldingAvailable() ? int(2 * averageCharWidth + 1) : 0);
}

void CodeEditFolding::setFoldGutterWidth(int width)
{
    if (width == foldGutterWidth)
        return;
    foldGutterWidth = width;
    beginEdit(RepaintAll);
    // Closing the gutter expands both views, because a block left collapsed would keep its lines
    // hidden with no marker to open it by.
    if (width == 0)
        clearAllCollapsed();
    endEdit();
    codeEdit().refreshViews();
}

void CodeEditFolding::clearCollapsed(int view)
{
    beginEdit();
    lines.clearCollapsed(view);
    endEdit(RowsChanged | ClearBlockSelection | RepaintAll);
}

void CodeEditFolding::clearAllCollapsed()
{
    beginEdit();
    clearCollapsed(0);
    clearCollapsed(1);
    endEdit();
}

void CodeEdit::expandAllFolds()
{
    if (isFoldingEnabled() && activeView)
        clearCollapsed(viewIndex);
}

void CodeEditFolding::expandFoldAt(int lineIndex, CodeEditLine *line, int view)
{
    // Null, a line that starts no fold and a fold that is already open all return before an edit
    // is begun, so callers need not check first.
    if (!line || line->foldKind() != CodeEditLine::FoldStart || !lines.isCollapsed(lineIndex, view))
        return;
    beginEdit();
    lines.setCollapsed(lineIndex, view, false);
    endEdit(RowsChanged | ClearBlockSelection | RepaintAll);
}

void CodeEdit::expandFold()
{
    if (foldingAvailable())
        expandFoldAt(caretLine, lines.line(caretLine), viewIndex);
}

void CodeEdit::expandFoldRecursively()
{
    if (!foldingAvailable())
        return;
    CodeEditLine *lineAtCaret = lines.line(caretLine);
    if (!lineAtCaret)
        return;
    int start = caretLine;
    // Off a fold start, walk up to the nearest start with a lower level. From a line of level 2, a
    // start of level 2 is a sibling and is passed over, while one of level 1 encloses the caret.
    // The walk ends at a line of level 0 or at the top, which counts if it is itself a start.
    if (lineAtCaret->foldKind() != CodeEditLine::FoldStart) {
        start = -1;
        for (int i = caretLine; i >= 0; --i) {
            CodeEditLine *l = lines.line(i);
            if (i == 0 || l->foldLevel < 1) {
                if (l->foldKind() == CodeEditLine::FoldStart)
                    start = i;
                break;
            }
            if (l->foldKind() == CodeEditLine::FoldStart && l->foldLevel < lineAtCaret->foldLevel) {
                start = i;
                break;
            }
        }
        if (start < 0)
            return;
    }
    CodeEditLine *startLine = lines.line(start);
    const int level = startLine->foldLevel;
    beginEdit();
    expandFoldAt(start, startLine, viewIndex);
    int index = start + 1;
    // Lines deeper than the start form its body. With a start of level 1, lines of levels 2 and 3
    // are visited and the next line of level 1 ends the walk.
    for (CodeEditLine *l = lines.line(index); l && l->foldLevel > level; l = lines.nextLine(), ++index)
        if (l->foldKind() == CodeEditLine::FoldStart) {
            expandFoldAt(index, l, viewIndex);
            // nextLine() goes on from the buffer's line cursor, which expanding may have moved;
            // looking the line up again puts the cursor back on it.
            lines.line(index);
        }
    endEdit();
}
