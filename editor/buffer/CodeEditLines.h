#pragma once
// The lines of one editor document, owned, in a linked list so that inserting and removing lines
// in a long file moves nothing; index access walks from the nearer end.
#include "CodeEditBufferPosition.h"
#include "CodeEditLine.h"
#include "CodeEditLineAnnotation.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <list>

class CodeEditLines : public std::list<CodeEditLine *>
{
public:
    CodeEditLines() = default;
    CodeEditLines(const CodeEditLines &) = delete;
    CodeEditLines &operator=(const CodeEditLines &) = delete;
    virtual ~CodeEditLines();

    int count() const { return int(size()); }

    // The end iterator when the index is negative or not below the count.
    iterator nodeAt(int index);
    const_iterator iteratorAt(int index) const;
    CodeEditLine *line(int index);
    const CodeEditLine *line(int index) const;
    void deleteAll();
    // Deletes [first, end); an end at or past the count removes to the end.
    void removeLines(int first, int end);
    // Moves count lines from first before the line that then has index first + delta.
    void moveLines(int first, int count, int delta);
    // Counts the operations above that move or delete nodes, so that a remembered index can tell
    // whether it still names its node.
    quint32 generation() const { return moves; }

    // Annotations of one kind for the whole document: lines with an entry get its list, all
    // others lose that kind. Ranges are clamped to their line, and entries for lines that do not
    // exist are deleted: positions from a server or a stale file may not match the text.
    bool setAnnotations(int kind, const QMap<int, QList<CodeEditLineAnnotation *>> &byLine);
    using LineAnnotation = QPair<int, const CodeEditLineAnnotation *>;
    void annotationsAt(const CodeEditBufferPosition &position, QList<LineAnnotation> &out) const;
    void annotationsInRange(CodeEditBufferPosition from, CodeEditBufferPosition to, bool block,
                            QList<LineAnnotation> &out) const;

    // Limits an annotation's range to the text of a line of the length; an empty range is kept on
    // the line's last character so that the mark stays visible.
    static void clampToLine(CodeEditLineAnnotation &annotation, int lineLength);

private:
    quint32 moves = 0;
    // The node of the last index looked up, so that nearby look-ups walk from there. Inserting
    // changes the size and removing the generation, either of which makes it stale.
    mutable const_iterator hintNode;
    mutable int hintIndex = -1;
    mutable quint32 hintMoves = 0;
    mutable size_t hintSize = 0;
};
