#pragma once
// The editing primitives of an editor without its widget: every change to the text keeps the
// caret and the selection in step and is recorded in the open undo step. The widget derives from it.
#include "CodeEditSelection.h"
#include "EditFlag.h"
#include "CodeEditTransaction.h"

#include <text/CodeEditTextQueries.h>

#include <base/json/JSONValue.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CodeEditEditing : public CodeEditTextQueries
{
public:
    enum ReadOnly { Writable = 0, SilentReadOnly = 2, ReadOnlyFile = 1 };

    CodeEditEditing();
    virtual ~CodeEditEditing() = default;

    // True when the text may be changed now; a read-only file asks its handler first.
    virtual bool checkEditable();
    // Edit groups nest; only the outermost pair opens and commits the undo step and lets the
    // widget scroll, repaint and signal once.
    void beginEdit(int flags = 0) { beginEdit(flags, 0); }
    void beginEdit(bool centre) { beginEdit(centre ? int(CentreOnJump) : 0); }
    void beginEdit(int flags, int kind);
    void endEdit(int flags = 0);
    // Closes the group of a change to the text, whose repaint covers only the lines it touched.
    void endTextEdit(int flags);
    int editDepth() const { return depth; }
    // The outermost group's flags with those of every end so far; meaningful inside a group.
    int editFlags = 0;
    // The same, without the repaint that text changes ask for: those repaint only the rows of the
    // lines the buffer marks as touched, unless something else asks for all of them.
    int wholeRepaintFlags = 0;

    // Undo and redo commands, the undo lists and restore points.
    // The editability gate of the commands; a subclass may ask differently.
    virtual bool confirmEditable() { return checkEditable(); }
    void undo();
    void redo();
    void undoAll();
    void redoAll();
    bool canUndo() const { return !undoStack.empty(); }
    bool canRedo() const { return !redoStack.empty(); }
    // The two lists newest first, as the undo and redo menus show them.
    QList<CodeEditTransaction *> undoList() const;
    QList<CodeEditTransaction *> redoList() const;
    void clearUndoHistory();
    void clearUndoList() { undoStack.clear(); }
    void clearRedoList() { redoStack.clear(); }
    void addCaretRestorePoint(const CodeEditBufferPosition &position);
    void addCaretRestorePoint() { addCaretRestorePoint(caretPosition()); }
    void addSelectionRestorePoint(const CodeEditSelection &selection);
    void addSelectionRestorePoint() { addSelectionRestorePoint(selection()); }
    // Which step the document stands at: the newest undo step's serial, 0 before any.
    unsigned long long undoPosition() const { return undoStack.empty() ? 0 : undoStack.back()->serial; }
    // Whether a whole-text replacement recorded a change since the last call.
    bool takeLineReplacedFlag();
    // A status message; dropped while an edit group is open.
    void emitMessage(const QString &text);
    // Stands for the message(QString) signal.
    std::function<void(const QString &)> message;

    // Block deletion.
    // Deletes the columns at the right of a column range that are blank on every line; returns
    // how many went. A negative count reaches to the left of the start column.
    int deleteBlankColumns(const CodeEditBufferPosition &start, int count, int lineCount, bool recordUndo);
    // Deletes a rectangle given by two corners (line, display column) in any order.
    void deleteBlock(const CodeEditBufferPosition &corner0, const CodeEditBufferPosition &corner1, bool recordUndo);

    // The one way the caret moves; the widget adds its view's clamping rules and the preferred column.
    virtual void setCaretPosition(const CodeEditBufferPosition &position, bool noClamp = false)
    {
        Q_UNUSED(noClamp);
        setCaret(position);
    }
    // The line shown at a view row; rows past the document count one line each.
    int lineAtRow(int row);
    // The position shown at a screen column of a line; past the line end each column is one character.
    CodeEditBufferPosition bufferPosition(int line, int visualColumn);
    CodeEditSelection selection() const { return {anchor[0], anchor[1], selectionMode}; }
    void setSelection(const CodeEditSelection &selection);
    QString text() const;

    void insertText(CodeEditBufferPosition position, const QString &text, bool record);
    void deleteText(CodeEditBufferPosition start, CodeEditBufferPosition end, bool record);
    void deleteRange(const CodeEditSelection &range);
    bool padToPosition(const CodeEditBufferPosition &position);
    void fillWhitespace(bool tabs, const CodeEditBufferPosition &position, int width, bool record);
    void insertWhitespace(const CodeEditBufferPosition &position, int width, bool record);
    void insertWhitespaceAtCaret(int width);
    void padLineTo(const CodeEditBufferPosition &position);
    void insertTextAtCaret(const QString &text);
    void insertCharacter(QChar c);
    void insertPlainText(const QString &text);
    void insertClipboardText(const QString &text);
    void insertBlock(const CodeEditViewPosition &position, int rows, const QString &text, bool columnWise, bool record);
    void overwriteBlock(const CodeEditViewPosition &position, int rows, const QString &text, bool record);
    void overwriteCharacter(QChar c);
    void deleteSelection();
    void replaceSelection(const QString &text);
    void deleteBlockColumns(const CodeEditViewPosition &position, int rows, int width, bool record);
    void setLines(const QStringList &lines, bool record);
    void moveLines(int first, int count, int delta, bool record);
    // One edit from outside (a language server, a suggestion): the text between the two positions,
    // in either order, replaced by the text, as one recorded step with the caret after it.
    void replaceRange(const CodeEditBufferPosition &a, const CodeEditBufferPosition &b, const QString &text);
    // The protocol's TextEdit objects, applied from the last to the first in one undo step.
    void applyTextEdits(const JSON::ArrayVector &edits);

    int readOnly = Writable;
    // "Text Editor/Edit Read Only": a file that is read-only on disk may still be edited.
    bool editReadOnly = true;
    // Set by a readOnlyFileEdit() handler that lets this one edit through.
    bool editAnyway = false;
    // Set by the first change after the editor was marked saved; marking it saved clears it.
    bool modified = false;
    // A change was made inside the open edit group.
    bool changedInGroup = false;
    // Stands for the readOnlyFileEdit() signal.
    std::function<void()> readOnlyFileEdit;
    // Stands for the numberOfLinesChanged(int,int) signal.
    std::function<void(int, int)> numberOfLinesChanged;
    std::vector<std::unique_ptr<CodeEditTransaction>> undoStack;
    std::vector<std::unique_ptr<CodeEditTransaction>> redoStack;
    std::unique_ptr<CodeEditTransaction> transaction;

protected:
    // The outermost begin, after the undo step opened.
    virtual void editGroupOpened(int) {}
    // The outermost end before the undo step is committed; may add flags.
    virtual void editGroupClosing(int &) {}
    // The outermost end after the commit.
    virtual void editGroupClosed(int) {}
    // Every end, nested or not, with the flags passed to it; last of all.
    virtual void editEnded(int, bool) {}
    // The outermost end of a group that changed the text, after the commit.
    virtual void noteModified() { modified = true; }
    // A deletion across lines may take the line whose annotations the widget remembers.
    virtual void dropAnnotationLine() {}
    // Whether the clipboard's text was copied as a column block; the widget asks the clipboard.
    virtual bool clipboardHoldsBlock() const { return false; }
    struct BlockGeometry
    {
        CodeEditViewPosition topLeft;
        int rows;
        int width;
    };
    // The block's top-left view position and its row count and width.
    BlockGeometry blockGeometry() const;
    // Appends to the open undo step and marks the text modified.
    void record(std::unique_ptr<CodeEditAction> action);

private:
    // Ends a group, adding wholeRepaint to the flags that ask for a whole repaint.
    void closeEdit(int flags, int wholeRepaint);
    // Deletes the columns [from, to) of a line, as far as the line reaches.
    void deleteInLine(int line, int from, int to, bool recordUndo);
    // Block mode over the lines at the given view rows, both anchors at the visual column.
    void setBlockAnchors(int firstRow, int lastRow, int visual);
    // After a block's text went: a zero-width block over its rows at the column, the caret on its row.
    void remakeBlockCaret(int firstRow, int rows, int visual, int caretRow);
    // Runs the newest step of one stack and moves it to the other.
    void replay(std::vector<std::unique_ptr<CodeEditTransaction>> &from,
                std::vector<std::unique_ptr<CodeEditTransaction>> &to, void (CodeEditTransaction::*run)(CodeEditEditing &),
                int beginFlags, int endFlags);
    // undoAll and redoAll: every step of one list, then how many went.
    void replayAll(int id, bool undoing, const char *message);
    // The position at a screen column of a block's edge; a tab spanning the column becomes spaces.
    CodeEditBufferPosition blockPosition(int line, int visual, bool record);
    // Makes a position exist and returns where it then lies.
    CodeEditBufferPosition padAndLocate(const CodeEditBufferPosition &position);
    int visualColumn(const CodeEditBufferPosition &position);

    int depth = 0;
    bool lineReplaced = false;
    // While undo or redo replays records, nothing is recorded.
    bool replaying = false;
};
