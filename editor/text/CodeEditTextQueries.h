#pragma once
// The editor's text side without a window: its buffer, caret and selection anchors, the rows of
// the current view across collapsed folds, and the character, word, column, position and range
// queries over them. The editor widget derives from it. Positions from outside (a saved state, a
// bookmark file, a diagnostic) are clamped to the document before they are kept or read.
#include "CodeEditColumns.h"

#include <buffer/CodeEditBuffer.h>

#include <QPair>
#include <QRegExp>

class CodeEditLineDiagnosticAnnotation;

// What a view shows: a display row and a screen column; a row of -1 marks no position.
struct CodeEditViewPosition {
    qint32 row = -1;
    qint32 column = -1;
    bool operator==(const CodeEditViewPosition &o) const { return row == o.row && column == o.column; }
};

// What the pixel estimate needs of the current view: its metrics and where it is scrolled to.
struct CodeEditViewGeometry {
    int lineHeight = 1;
    int averageCharWidth = 1;
    int leftMargin = 0;
    int topRow = 0;
    int leftColumn = 0;
};

class CodeEditTextQueries
{
public:
    enum SelectionMode { StreamSelection = 0, BlockSelection = 1 };
    using Position = CodeEditBufferPosition;

    CodeEditTextQueries();
    virtual ~CodeEditTextQueries() = default;

    // Caret and anchors.
    void setCaret(const Position &position) { placeCaret(lines.clampToDocument(position)); }
    // Stores the caret as it is given, for callers that have clamped it or keep it unclamped.
    void placeCaret(const Position &position) { caretLine = position.line; caretColumn = position.column; }
    Position caretPosition() const { return {caretLine, caretColumn}; }
    void setAnchor(int index, const Position &position);
    void setSelectionMode(int mode);

    // Rows of the current view (lines hidden in its collapsed folds take none).
    int rowOfLine(int line) { return rowOfLine(line, viewIndex); }
    int rowOfLine(int line, int view);
    // The number of rows the view shows the document in.
    int displayRowCount(int view);
    // The line a row of the current view shows; rows below the text stand for one line each, as
    // rowOfLine counts them, so the result may lie past the last line.
    int lineOfRow(int row);
    int foldSize(int line);
    bool isLineHidden(int line, int view);

    // Buffer and view positions.
    int viewColumn(const Position &position);
    CodeEditViewPosition bufferToViewPosition(const Position &position);
    QPair<CodeEditViewPosition, CodeEditViewPosition> bufferToViewSelection(const Position &a, const Position &b);
    int viewToBufferColumn(int visualColumn, int line, bool virtualSpace);
    Position viewToBufferPosition(const CodeEditViewPosition &position);
    QPair<Position, Position> viewToBufferSelection(const CodeEditViewPosition &a, const CodeEditViewPosition &b);
    // The fixed-pitch estimate of the position under a point of the current view.
    Position pixelToBufferPosition(int x, int y);
    bool isCodeAt(const Position &position);
    // The half-open range [first, end) of whole lines that line commands act on.
    QPair<int, int> selectedLineRange(Position a, Position b);
    QPair<int, int> selectedLinesOfSelection() { return selectedLineRange(anchor[0], anchor[1]); }
    void selectWholeLines();

    // Columns and indentation.
    int visualColumn(CodeEditLine *line, int index) const { return columns.visualColumn(line, index); }
    int bufferColumn(CodeEditLine *line, int visual, bool exact) const { return columns.bufferColumn(line, visual, exact); }
    QString indentText(int width, int startColumn) const { return columns.indentText(width, startColumn); }
    int lineIndentWidth(int line) const;

    // Characters and words.
    QChar charAt(const Position &position) const { return lines.charAt(position); }
    QChar charAtCaret() const { return charAt(caretPosition()); }
    CodeEditBufferPosition caretLineColumn(int column) const { return {caretLine, column}; }
    QChar charBeforeCaret() const;
    int expressionLengthBeforeCaret() const;
    QString wordAtCaret() const;
    // The columns [start, end) of the word at the caret, or of the one other character there;
    // false on white space and past the line's end.
    bool wordRangeAtCaret(int &start, int &end) const;
    QString wordBeforeCaret(int &start, int &end) const;
    QString searchText(bool &fromWord) const;

    // Positions.
    Position caretLineAt(int column) const { return {caretLine, column}; }
    static Position documentStart() { return {0, 0}; }
    bool isCaretAtDocumentStart() const { return caretLine == 0 && caretColumn == 0; }
    Position caretLineEnd(int extra) const { return {caretLine, int(lines.lineText(caretLine).size()) + extra}; }
    Position lineEndPosition() const { return lines.clampToDocument({lines.lineCount(), 0}); }
    Position nextPosition(const Position &position, bool wrap);
    Position previousPosition(const Position &position, bool wrap);
    int nextMarkedLine(int line, int step) const;

    // Text ranges.
    QString textRange(const Position &from, const Position &to) const { return lines.textBetween(from, to); }
    QString orderedText(const Position &a, const Position &b) const;
    QString textAfter(const Position &position, int count) const;
    QString blockText(const Position &a, const Position &b);
    // The text of a block between two view positions, row by row.
    QString blockTextBetween(const CodeEditViewPosition &a, const CodeEditViewPosition &b);
    QString selectedText();

    // Status text and text services.
    // "Ln 12 Col 5", or for a selection "Lns 2 Chs 30" or "Lns 5 Cols 4"; empty when a line it needs is missing.
    QString statusText();
    // The fewest leading blanks and tabs of the selection's lines that hold more than blanks.
    int minimumIndent(const Position &a, const Position &b) const;

    // Annotations.
    void appendAnnotationsAt(const Position &position, QList<CodeEditLineAnnotation *> &list) const;
    static QString severityName(const CodeEditLineDiagnosticAnnotation &diagnostic);

    // Selection state.
    QPair<Position, Position> selectionAnchors() const { return {anchor[0], anchor[1]}; }
    bool selecting() const { return hasSelection(); }
    bool hasSelection() const;
    bool isInSelection(const Position &position) const;
    bool isMultiLineBlock() const;
    void clearSelection();
    void clearMultiLineBlock();
    // Marks every occurrence of a one-line selection, when the setting asks for it and no find
    // bar or dialog shows its own matches.
    void refreshSelectionHighlight();

    CodeEditBuffer lines;
    CodeEditColumns columns;
    // The caret, 0-based.
    int caretLine = 0;
    int caretColumn = 0;
    Position anchor[2] = {{-1, -1}, {-1, -1}};
    CodeEditViewPosition anchorView[2];
    int selectionMode = StreamSelection;
    // The view whose collapsed folds decide the rows (0 or 1).
    int viewIndex = 0;
    // "Text Editor/Highlight All Selected Text", read with the editor's other settings.
    bool highlightAllSelectedText = false;
    // What the painter marks in every visible line; empty for nothing.
    QRegExp highlightPattern;
    quint8 highlightFlags = 0;

protected:
    // A change that the window must show; the widget repaints.
    virtual void selectionChanged() {}
    virtual CodeEditViewGeometry viewGeometry() const { return {}; }
    // Whether the find dialog or the incremental find bar is open.
    virtual bool isFindShown() const { return false; }

private:
    // The code point starting at the index of the text, and how many code units it takes.
    static uint codePointAt(const QString &text, int index, int &units);
    static uint codePointBefore(const QString &text, int index, int &units);
    static bool isWordChar(uint c);
    // The word of word characters around the index, as [start, end).
    static void wordAround(const QString &text, int index, int &start, int &end);
};
