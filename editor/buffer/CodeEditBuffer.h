#pragma once
// An editor's document: its lines, the language parser that colours them and keeps their parser
// state, and the per-view lists of collapsed folds. Every edit of the text ends in its few
// operations; positions handed to them are clamped to the document.
#include "CodeEditBufferPosition.h"
#include "CodeEditLines.h"

#include <QPair>
#include <QStringList>

#include <climits>
#include <QVector>

class CodeEdit;
class CodeEditChangeListener;
class CodeEditParser;
struct ParseLineInfo;

// The coloured text of a line: a zero-terminated array with U+FDD0 and a style number before each
// colour change, in one buffer shared by all editors that the next parse overwrites.
const ushort *parseEditLine(CodeEditParser *parser, CodeEditLine *line, ParseLineInfo &record, int tabWidth,
                            bool showWhitespace);

class CodeEditBuffer
{
public:
    explicit CodeEditBuffer(CodeEdit *edit = nullptr) : edit(edit) {}
    CodeEditBuffer(const CodeEditBuffer &) = delete;
    CodeEditBuffer &operator=(const CodeEditBuffer &) = delete;

    int lineCount() const { return lines.count(); }
    CodeEditLine *line(int index);
    CodeEditLine *firstLine();
    CodeEditLine *nextLine();
    CodeEditLine *prevLine();
    QString lineText(int index) const;
    quint32 lineFlags(int index) const;
    void setLineFlags(int index, quint32 flags);
    QChar charAt(const CodeEditBufferPosition &position) const;
    QString linesText(int first, int count) const;

    void appendLine(const QString &text);
    // Replaces a line's text; an index equal to the count appends a line. Null past that.
    CodeEditLine *setLineText(int index, const QString &text);
    // The position just after the inserted text.
    CodeEditBufferPosition insertText(CodeEditBufferPosition at, const QString &text);
    void deleteText(CodeEditBufferPosition from, CodeEditBufferPosition to);
    void deleteChars(const CodeEditBufferPosition &at, int count);
    void clear();
    // Moves count whole lines from first by delta lines; the moved lines then start at first + delta.
    void moveLines(int first, int count, int delta);
    void setLines(const QStringList &texts);
    int widestLine();
    void replaceLineText(int index, CodeEditLine *line, const QString &text);
    QString textBetween(CodeEditBufferPosition from, CodeEditBufferPosition to) const;
    // The nearest position inside the document: lines past the end go to the end of the last line.
    CodeEditBufferPosition clampToDocument(const CodeEditBufferPosition &position) const;

    CodeEditLineAnnotation *findAnnotation(int kind, const CodeEditBufferPosition &position) const;
    CodeEditLineAnnotation *findAnnotationOfKinds(int mask, const CodeEditBufferPosition &position) const;

    bool isCollapsed(int line, int view) const;
    bool hasCollapsed(int view) const { return !collapsed[view].isEmpty(); }
    void setCollapsed(int line, int view, bool on);
    void clearCollapsed(int view) { collapsed[view].clear(); }
    void clearAllCollapsed();
    void setTrackFolds(bool on) { trackFolds = on; }

    void invalidateAll();
    void reparse(int mode);
    // A new parser (null for plain text): the next reparse colours the whole text again.
    void setParser(CodeEditParser *newParser)
    {
        parser = newParser;
        dirty = true;
    }
    const ushort *styledText(CodeEditLine *line, int tabWidth, bool showWhitespace, int mode);
    const ushort *styledLineText(int index, int tabWidth, bool showWhitespace, int mode);
    // The lines whose text or colours changed since the last call, first to last; the last is
    // INT_MAX when lines came or went, as every row below then moved. {INT_MAX, -1} when none.
    QPair<int, int> takeTouchedLines();

    CodeEdit *edit;
    CodeEditParser *parser = nullptr;
    // Told of every text change; stands for the editor's language-server document.
    CodeEditChangeListener *changeListener = nullptr;
    CodeEditLines lines;
    CodeEditLines::iterator cursor;
    bool dirty = false;
    qint32 changeCount = 0;
    qint32 widestLength = 0;
    QVector<qint32> collapsed[2];
    bool trackFolds = true;

private:
    // Sets dirty and remembers the lines that may need parsing, first to last.
    void markDirty(int line, int lastLine)
    {
        dirty = true;
        dirtyFrom = qMin(dirtyFrom, qMax(0, line));
        dirtyTo = qMax(dirtyTo, lastLine);
        touch(line, lastLine);
    }
    void markDirty(int line) { markDirty(line, line); }
    void touch(int line, int lastLine)
    {
        touchedFrom = qMin(touchedFrom, qMax(0, line));
        touchedTo = qMax(touchedTo, lastLine);
    }
    // Edits a line's text in place, keeping the caches an edit of that size cannot spoil.
    void editLine(CodeEditLine *line, int column, int removed, const QString &inserted);
    void lengthChanged(int oldLength, int newLength);
    void resetCursor();
    void notify(const CodeEditBufferPosition &from, const CodeEditBufferPosition &to, const QString &text);
    // The index of the cursor's node, kept so that index access can start there.
    int cursorIndex = -1;
    // Where `reparse` starts looking; INT_MAX while no edit marked a line (then from the start).
    int dirtyFrom = INT_MAX;
    int dirtyTo = -1;
    int touchedFrom = INT_MAX;
    int touchedTo = -1;
    quint32 cursorGeneration = 0;
};
