// Finding the selected text or the word at the caret, and opening the incremental find bar.
#include "CodeEdit.h"

#include <commands/CodeEditMacroRecorder.h>
#include <find/CodeEditFindIncrementalDialog.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>

// Runs searches seeded from the editor's own selection, or from the word at the caret when nothing
// is selected. The next and previous commands share one method and differ by a direction flag,
// while the incremental bar is built anew for each opening and seeded in the same way. Jumps are
// wrapped in an edit bracket that asks for the target to be centred.
void CodeEdit::findSelected(bool backwards)
{
    if (!hasSelection())
        selectWord();
    // The caret may stand on no word, and then there is nothing to search for.
    if (!hasSelection())
        return;
    FindParameters parameters;
    parameters.flags = SearchMatchCase | SearchReport | SearchWrap | (backwards ? SearchBackwards : 0);
    parameters.findText = selectedText();
    beginEdit(CentreOnJump);
    find(caretPosition(), parameters.findText, parameters);
    endEdit();
    CodeEditFindIncrementalDialog::addFindHistory(parameters.findText);
}

void CodeEdit::selectMatch(int column, int length)
{
    const int line = caretLine;
    beginEdit(CentreOnJump);
    selectRange({line, column}, {line, column + length}, true);
    endEdit();
}

void CodeEdit::findNextSelected()
{
    findSelected(false);
}

void CodeEdit::findPrevSelected()
{
    findSelected(true);
}

void CodeEdit::findIncremental()
{
    if (recordingState() == Recording)
        return;
    CodeEditView *view = currentView();
    if (incrementalFind)
        incrementalFind->close();
    incrementalFind = new CodeEditFindIncrementalDialog(this);
    connect(incrementalFind, &QObject::destroyed, this, &CodeEdit::findIncrementalDialogClosed);
    if (!hasSelection())
        selectWord();
    // A selection that spans several lines is not offered as search text, so the bar then opens
    // without one from here.
    if (!hasSelection() || anchor[0].line == anchor[1].line) {
        const QString text = selectedText();
        if (!text.isEmpty())
            incrementalFind->setSearchText(text);
    }
    dismissEditorCompletionPopup();
    // The bar's parent is the current view, so a split editor gets it at the view it searches.
    const int barWidth = view->verticalBar() && view->verticalBar()->isVisible() ? view->verticalBar()->width() : 0;
    incrementalFind->popUpAtRight(barWidth, 350);
}

CodeEditFindIncrementalDialog *CodeEdit::findIncrementalDialog() const
{
    return incrementalFind;
}

void CodeEdit::findIncrementalDialogClosed()
{
    incrementalFind = nullptr;
}
