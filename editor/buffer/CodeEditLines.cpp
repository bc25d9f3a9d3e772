/*
 * Stores the document's lines as owned nodes of a linked list and gives access to them by index.
 * Look-ups by index end in iteratorAt, which walks from whichever is nearest: the front, the back
 * or the node it found last. Line removal and moves work on the node found this way, while
 * whole-document annotation updates walk the list once beside a sorted map. Annotation queries
 * turn a position or range into columns per line and leave the matching to the line itself.
 */
#include "CodeEditLines.h"

#include <climits>

CodeEditLines::~CodeEditLines()
{
    deleteAll();
}

namespace {
// The node at the index, walking from the nearer end; the end for an index out of range.
template <typename Iterator> Iterator walkTo(Iterator first, Iterator last, unsigned count, int index)
{
    // The cast turns a negative index into a huge number, so this one test catches both ends of
    // the range.
    if (unsigned(index) >= count)
        return last;
    if (unsigned(index) > count / 2) {
        for (unsigned i = count; i > unsigned(index); --i)
            --last;
        return last;
    }
    for (int i = 0; i < index; ++i)
        ++first;
    return first;
}
} // namespace

CodeEditLines::iterator CodeEditLines::nodeAt(int index)
{
    const const_iterator it = iteratorAt(index);
    // Erasing an empty range gives the mutable iterator of the node at no cost.
    return erase(it, it);
}

CodeEditLines::const_iterator CodeEditLines::iteratorAt(int index) const
{
    const unsigned count = unsigned(size());
    if (unsigned(index) >= count)
        return cend();
    const bool hinted = hintIndex >= 0 && hintMoves == moves && hintSize == size();
    const unsigned fromEnds = qMin(unsigned(index), count - 1 - unsigned(index));
    // Among 1000 lines, index 990 lies 9 from the last one: a remembered node at 985 is only 5
    // steps away and is used, one at 970 is not.
    if (!hinted || unsigned(qAbs(index - hintIndex)) >= fromEnds) {
        hintNode = walkTo(cbegin(), cend(), count, index);
    } else {
        for (; hintIndex < index; ++hintIndex)
            ++hintNode;
        for (; hintIndex > index; --hintIndex)
            --hintNode;
    }
    hintIndex = index;
    hintMoves = moves;
    hintSize = size();
    return hintNode;
}

CodeEditLine *CodeEditLines::line(int index)
{
    const iterator it = nodeAt(index);
    return it == end() ? nullptr : *it;
}

const CodeEditLine *CodeEditLines::line(int index) const
{
    const const_iterator it = iteratorAt(index);
    return it == cend() ? nullptr : *it;
}

void CodeEditLines::deleteAll()
{
    for (CodeEditLine *l : *this)
        delete l;
    clear();
    ++moves;
}

void CodeEditLines::removeLines(int first, int end)
{
    if (first < 0)
        first = 0;
    ++moves;
    iterator it = nodeAt(first);
    for (int i = first; i < end && it != this->end(); ++i) {
        delete *it;
        it = erase(it);
    }
}

void CodeEditLines::moveLines(int first, int count, int delta)
{
    iterator it = nodeAt(first);
    if (it == end())
        return;
    (*it)->flags |= CodeEditLine::NeedsReparse;
    // Taking lines out and putting them back leaves the size as it was, so only the generation can
    // tell that indexes now name other nodes. It rises after the look-up above, which makes the
    // node remembered there stale before it is erased.
    ++moves;
    QList<CodeEditLine *> taken;
    for (int i = 0; i < count && it != end(); ++i) {
        taken.append(*it);
        it = erase(it);
    }
    // The index counts in the list without the taken lines. Moving 2 lines from index 1 by 1 in A
    // B C D E leaves A D E, inserts before E and gives A D B C E.
    iterator before = nodeAt(qMax(0, first + delta));
    for (CodeEditLine *line : taken)
        insert(before, line);
}

void CodeEditLines::clampToLine(CodeEditLineAnnotation &annotation, int lineLength)
{
    // The end is computed from the start as given, so start -2 with length 5 becomes 0 with length
    // 3. In a line of 5 characters, start 8 with length 2 becomes 5 with length 0, and the mark
    // then falls back to column 4 with length 1.
    const qint64 end = qBound<qint64>(0, qint64(annotation.start) + qMax(annotation.length, 0), lineLength);
    annotation.start = qBound(0, annotation.start, lineLength);
    annotation.length = int(qMax<qint64>(end - annotation.start, 0));
    if (annotation.length == 0) {
        if (annotation.start > 0)
            --annotation.start;
        annotation.length = 1;
    }
}

bool CodeEditLines::setAnnotations(int kind, const QMap<int, QList<CodeEditLineAnnotation *>> &byLine)
{
    bool changed = false;
    auto entry = byLine.constBegin();
    int index = 0;
    // The map iterates in key order, so one pass pairs entries with lines. The inner loop can only
    // meet negative keys, as every later key is consumed at its own index; keys past the last line
    // remain for the loop at the end.
    for (CodeEditLine *line : *this) {
        while (entry != byLine.constEnd() && entry.key() < index) {
            qDeleteAll(entry.value());
            ++entry;
        }
        if (entry != byLine.constEnd() && entry.key() == index) {
            for (CodeEditLineAnnotation *a : entry.value())
                clampToLine(*a, line->text.size());
            changed |= line->setAnnotations(kind, entry.value());
            ++entry;
        } else {
            changed |= line->removeAnnotations(kind);
        }
        ++index;
    }
    for (; entry != byLine.constEnd(); ++entry)
        qDeleteAll(entry.value());
    return changed;
}

void CodeEditLines::annotationsAt(const CodeEditBufferPosition &position, QList<LineAnnotation> &out) const
{
    const CodeEditLine *l = line(position.line);
    if (!l)
        return;
    QList<CodeEditLineAnnotation *> found;
    l->annotationsAt(position.column, found);
    for (CodeEditLineAnnotation *a : found)
        out.append({position.line, a});
}

void CodeEditLines::annotationsInRange(CodeEditBufferPosition from, CodeEditBufferPosition to, bool block,
                                       QList<LineAnnotation> &out) const
{
    if (to.line < from.line || (to.line == from.line && to.column < from.column))
        std::swap(from, to);
    // Ordering by line can leave a block's columns reversed, as when it runs from the top right to
    // the bottom left corner.
    if (block && from.column > to.column)
        std::swap(from.column, to.column);
    const_iterator it = iteratorAt(from.line);
    for (int index = from.line; index <= to.line && it != cend(); ++index, ++it) {
        // In a stream range over several lines the first line is open to the right, the last one
        // starts at column 0 and those between are taken whole.
        int first = 0, last = INT_MAX;
        if (block || from.line == to.line) {
            first = from.column;
            last = to.column;
        } else if (index == from.line) {
            first = from.column;
        } else if (index == to.line) {
            last = to.column;
        }
        QList<CodeEditLineAnnotation *> found;
        (*it)->annotationsInRange(first, last, found);
        for (CodeEditLineAnnotation *a : found)
            out.append({index, a});
    }
}
