#pragma once
// The caret movement and selection steps of the editor commands, with the keyboard macros' record
// and the pending repeat count the commands take. The command layers below the widget build on
// one another: each adds one group of commands' own steps over the editing primitives.
#include "CodeEditEditing.h"

#include <widget/CodeEditSettingValues.h>

class CodeEdit;

class CodeEditCaretCommands : public CodeEditEditing, public CodeEditSettingValues
{
public:
    void setCaretColumn(int column, bool noClamp = false);
    void setCaretLine(int line, bool noClamp = false);
    void selectRange(const CodeEditBufferPosition &start, const CodeEditBufferPosition &end, bool stream);
    // Flag bit 4 wraps to the neighbouring line.
    void moveCharLeft(int flags);
    void moveCharRight(int flags);
    void moveWordLeft(int flags);
    void moveWordLeftEnd(int flags);
    void moveWordRight(int flags);
    void moveCaretUp(int flags);
    void moveCaretDown(int flags);
    void movePageUp(int flags);
    void movePageDown(int flags);
    void moveLineStartToggle(int flags);
    void moveLineEnd(int flags);
    void moveDocumentStart(int flags);
    void moveDocumentEnd(int flags);
    void moveToMatchingDelimiter(bool extend);
    virtual void selectWordAtCaret(bool pastWhitespace);
    // Keyboard macros and the pending repeat count.
    void recordCommand(int number);
    void setArgument(int digit);
    int takeRepeatCount();
    // The column vertical movement aims at.
    int preferredColumn = 0;
    int repeatCount = -1;

protected:
    // The widget these steps belong to.
    CodeEdit &codeEdit();
    const CodeEdit &codeEdit() const;

private:
    friend class CodeEdit;
    // A plain command on a selection moves to its start or end instead of one step.
    bool collapseSelection(bool toEnd);
    // The caret placed at a view position, with the column kept past the line end.
    void moveToView(const CodeEditViewPosition &position, int flags);
    void moveTo(const CodeEditBufferPosition &position, int flags, bool noClamp = false);
    void moveRows(int rows, int flags);
    // Where a leftward word move starts: the caret, or the end of the line above at column 0.
    bool wordLeftStart(int &line, QString &text, int &p);
    // A plain line command: collapses a selection to the end it moves towards, then moves.
    void stepRows(int rows);
    void moveToWindowLine(int line, int flags);
};
