/*
 * Keeps a text as a list of lines together with what depends on it: a cursor for quick access, the
 * widest length, the collapsed folds and the parser's state at the start of each line. Edits
 * change the list and mark a range of lines as dirty; most also tell the change listener, but
 * setLineText leaves that to its caller. Parsing is put off until reparse(), which styledText()
 * runs before it hands out a line. It carries state and fold level down from the first marked line
 * and stops where a line already starts with the values at hand.
 */
#include "CodeEditBuffer.h"

#include "CodeEditChangeListener.h"

#include <core/CodeEditSpellChecker.h>
#include <parsers/CodeEditParser.h>

#include <algorithm>
#include <climits>

namespace {
// Text handed to a parser holds neither the terminator nor the colour switch; a file may, so both
// are shown as the replacement character.
QString parserSafe(QString text)
{
    // One character replaces one, so columns in the parser's output still match those of the line.
    for (QChar &c : text)
        if (c.unicode() == 0 || c.unicode() == CodeEditParser::Switch)
            c = QChar(QChar::ReplacementCharacter);
    return text;
}

// Looks without changing anything, so that a usual line is not copied; the loop in parserSafe()
// detaches the string even if it replaces nothing.
bool needsParserSafety(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() == 0 || c.unicode() == CodeEditParser::Switch)
            return true;
    return false;
}

int lowerBound(const QVector<qint32> &list, int line)
{
    return int(std::lower_bound(list.begin(), list.end(), line) - list.begin());
}
} // namespace

// Parses one line from the state stored with it. Afterwards the parser's state and carriedText are
// what the next line starts from, which reparse() relies on. Without a parser or a line the plain
// text comes back, ended by a zero. The result lies in a static buffer that the next call
// overwrites.
const ushort *parseEditLine(CodeEditParser *parser, CodeEditLine *line, ParseLineInfo &record, int tabWidth,
                            bool showWhitespace)
{
    static QVector<ushort> output;
    QString text = line ? line->displayText(tabWidth, showWhitespace) : QString();
    if (needsParserSafety(text))
        text = parserSafe(text);
    output.resize(CodeEditParser::outputRoom(text.size()));
    // Callers reuse one record for many lines, so the deltas of the line before must not remain
    // when no parser fills them in.
    record.foldDelta = 0;
    record.braceDelta = 0;
    if (parser && line) {
        parser->state = line->parserState;
        parser->carriedText = line->parserStateText;
        parser->parseLine(text.utf16(), output.data(), record);
    } else {
        std::copy(text.utf16(), text.utf16() + text.size(), output.data());
        output[text.size()] = 0;
    }
    return output.constData();
}

// Goes to the first line and takes over the list's present generation; with an older one, line()
// and nextLine() treat the cursor as stale.
void CodeEditBuffer::resetCursor()
{
    cursor = lines.begin();
    // The cursor of an empty list names no line, even after one is appended.
    cursorIndex = lines.empty() ? -1 : 0;
    cursorGeneration = lines.generation();
}

CodeEditLine *CodeEditBuffer::line(int index)
{
    const int count = lines.count();
    if (index < 0 || index >= count) {
        resetCursor();
        return nullptr;
    }
    // Start from whichever of the two ends and the cursor lies nearest.
    const bool cursorValid = cursorIndex >= 0 && cursorIndex < count && cursorGeneration == lines.generation();
    const int fromCursor = cursorValid ? qAbs(index - cursorIndex) : INT_MAX;
    if (fromCursor > qMin(index, count - 1 - index)) {
        cursor = lines.nodeAt(index);
        cursorGeneration = lines.generation();
    } else {
        for (; cursorIndex < index; ++cursorIndex)
            ++cursor;
        for (; cursorIndex > index; --cursorIndex)
            --cursor;
    }
    cursorIndex = index;
    return *cursor;
}

CodeEditLine *CodeEditBuffer::firstLine()
{
    resetCursor();
    return cursor == lines.end() ? nullptr : *cursor;
}

// Continues a walk begun by firstLine() or line(). It gives null once the list has changed in
// between. Running off the end leaves the cursor behind the last line, so a further call gives
// null again and prevLine() returns the last line.
CodeEditLine *CodeEditBuffer::nextLine()
{
    if (cursorIndex < 0 || cursorGeneration != lines.generation() || cursor == lines.end())
        return nullptr;
    ++cursor;
    ++cursorIndex;
    return cursor == lines.end() ? nullptr : *cursor;
}

CodeEditLine *CodeEditBuffer::prevLine()
{
    if (cursorIndex <= 0 || cursorGeneration != lines.generation() || cursor == lines.begin())
        return nullptr;
    --cursor;
    --cursorIndex;
    return *cursor;
}

// The const queries ask the list directly and leave the cursor alone, so they can be mixed into a
// walk with nextLine().
QString CodeEditBuffer::lineText(int index) const
{
    const CodeEditLine *l = lines.line(index);
    return l ? l->text : QString();
}

quint32 CodeEditBuffer::lineFlags(int index) const
{
    const CodeEditLine *l = lines.line(index);
    return l ? l->flags : 0;
}

// Replaces the whole set of flags; a caller that wants to change one bit has to pass the others
// along.
void CodeEditBuffer::setLineFlags(int index, quint32 flags)
{
    if (CodeEditLine *l = line(index))
        l->flags = flags;
}

// Gives character 0 outside the text, and also for the column just behind the last character.
QChar CodeEditBuffer::charAt(const CodeEditBufferPosition &position) const
{
    const CodeEditLine *l = lines.line(position.line);
    if (!l || position.column < 0 || position.column >= l->text.size())
        return QChar(0);
    return l->text.at(position.column);
}

// Joins with newlines but puts none after the last line, and ends early if fewer than count lines
// are left.
QString CodeEditBuffer::linesText(int first, int count) const
{
    QStringList texts;
    auto it = lines.iteratorAt(first);
    for (int i = 0; i < count && it != lines.cend(); ++i, ++it)
        texts.append((*it)->text);
    return texts.join(QLatin1Char('\n'));
}

void CodeEditBuffer::appendLine(const QString &text)
{
    lines.push_back(new CodeEditLine(text));
    // A negative widestLength means unknown and must stay so here: the new line may be shorter
    // than one that has not been measured.
    if (widestLength >= 0 && text.size() > widestLength)
        widestLength = text.size();
    markDirty(lines.count() - 1);
}

// Keeps the widest length without a scan where possible. At 80, a line going from 60 to 50 changes
// nothing, but one going from 80 to 70 makes it unknown, since another line may or may not have 80
// too. widestLine() then measures again.
void CodeEditBuffer::lengthChanged(int oldLength, int newLength)
{
    if (widestLength < 0)
        return;
    if (newLength > widestLength)
        widestLength = newLength;
    else if (oldLength == widestLength && newLength < oldLength)
        widestLength = -1;
}

CodeEditLine *CodeEditBuffer::setLineText(int index, const QString &text)
{
    ++changeCount;
    markDirty(index);
    // The index just behind the last line adds a line, which is then filled like an existing one.
    // An index further out gives null.
    if (index == lines.count() && index >= 0) {
        appendLine(QString());
        resetCursor();
    }
    CodeEditLine *l = line(index);
    if (!l)
        return nullptr;
    const int oldLength = l->text.size();
    l->replaceText(text);
    lengthChanged(oldLength, text.size());
    return l;
}

// Replaces characters within one line and does no clamping: column and removed must lie inside the
// text.
void CodeEditBuffer::editLine(CodeEditLine *l, int column, int removed, const QString &inserted)
{
    ++changeCount;
    const int oldLength = l->text.size();
    const quint32 tabScan = l->flags & (CodeEditLine::TabScanned | CodeEditLine::HasTab);
    bool tabRemoved = false;
    // The removed characters are examined before the replacement, which makes this pointer
    // invalid.
    const QChar *text = l->text.constData();
    for (int i = column; i < column + removed && !tabRemoved; ++i)
        tabRemoved = text[i] == QLatin1Char('\t');
    CodeEditLine::charactersScanned += quint64(removed + inserted.size());
    l->text.replace(column, removed, inserted);
    l->textEdited();
    // Typing into a long line must not make the next query scan all of it for tabs again.
    if ((tabScan & CodeEditLine::TabScanned) && !tabRemoved) {
        l->flags |= tabScan;
        if (inserted.contains(QLatin1Char('\t')))
            l->flags |= CodeEditLine::HasTab;
    }
    lengthChanged(oldLength, l->text.size());
}

// Says that the range from..to of the text before the change gives way to the new text. Equal
// positions mean an insertion, an empty text a deletion.
void CodeEditBuffer::notify(const CodeEditBufferPosition &from, const CodeEditBufferPosition &to,
                            const QString &text)
{
    if (changeListener)
        changeListener->textChanged(from, to, text);
}

CodeEditBufferPosition CodeEditBuffer::insertText(CodeEditBufferPosition at, const QString &text)
{
    ++changeCount;
    // A newline shifts the lines below, so the range then runs to the end of the document.
    markDirty(at.line, text.contains(QLatin1Char('\n')) ? INT_MAX : at.line);
    at.line = qMax(at.line, 0);
    if (at.line < lines.count())
        at = clampToDocument(at);
    else
        at.column = 0;
    if (text.isEmpty())
        return at;
    const QStringList parts = text.split(QLatin1Char('\n'));
    const int n = parts.size() - 1;
    // Behind the last line there is nothing to split, so each part simply becomes a new line.
    if (at.line >= lines.count()) {
        for (const QString &part : parts)
            appendLine(part);
        notify(at, at, text);
        return {lines.count() - 1, parts.last().size()};
    }
    CodeEditLine *l = line(at.line);
    if (n == 0) {
        editLine(l, at.column, 0, text);
        notify(at, at, text);
        l->adjustAnnotations(at.column, text.size(), true);
        return {at.line, at.column + int(text.size())};
    }
    const bool inactive = l->flags & CodeEditLine::InactiveCode;
    // Taken before the next step cuts it off; it goes behind the last inserted part.
    const QString rest = l->text.mid(at.column);
    editLine(l, at.column, l->text.size() - at.column, parts.first());
    l->adjustAnnotations(at.column, -1, false);
    // Each new line is inserted before the node that followed the split line, which keeps the
    // parts in their order.
    auto after = lines.nodeAt(at.line);
    ++after;
    for (int i = 1; i <= n; ++i) {
        auto *added = new CodeEditLine(i == n ? parts[i] + rest : parts[i]);
        if (inactive)
            added->flags |= CodeEditLine::InactiveCode;
        lines.insert(after, added);
        lengthChanged(0, added->text.size());
    }
    resetCursor();
    if (trackFolds)
        for (QVector<qint32> &list : collapsed)
            for (int i = lowerBound(list, at.line); i < list.size(); ++i)
                list[i] += n;
    notify(at, at, text);
    return {at.line + n, parts.last().size()};
}

void CodeEditBuffer::deleteText(CodeEditBufferPosition from, CodeEditBufferPosition to)
{
    from = clampToDocument(from);
    to = clampToDocument(to);
    if (to < from)
        std::swap(from, to);
    // Sent before the edit, while the listener can still read the text that is going away.
    notify(from, to, QString());
    ++changeCount;
    markDirty(from.line);
    CodeEditLine *first = line(from.line);
    if (!first || from == to)
        return;
    if (from.line == to.line) {
        editLine(first, from.column, to.column - from.column, QString());
        first->adjustAnnotations(from.column, to.column - from.column, false);
        return;
    }
    // The end of the last line is read first and then joined to what remains of the first one.
    const QString tail = lineText(to.line).mid(to.column);
    editLine(first, from.column, first->text.size() - from.column, tail);
    first->adjustAnnotations(from.column, -1, false);
    // The lines about to go are reported as shrinking to 0 while they can still be measured, so
    // that losing the widest one makes the width unknown.
    for (int i = from.line + 1; i <= to.line; ++i)
        lengthChanged(lineText(i).size(), 0);
    touch(from.line, INT_MAX);
    lines.removeLines(from.line + 1, to.line + 1);
    resetCursor();
    if (trackFolds)
        for (QVector<qint32> &list : collapsed)
            for (int i = lowerBound(list, from.line); i < list.size();) {
                if (list[i] < to.line) {
                    list.remove(i);
                } else {
                    list[i] -= to.line - from.line;
                    ++i;
                }
            }
}

// Stays within one line, since deleteText() cuts the end off at the line's length. A negative
// count deletes before the position. The sum is taken in 64 bits so that a huge count cannot
// overflow.
void CodeEditBuffer::deleteChars(const CodeEditBufferPosition &at, int count)
{
    deleteText(at, {at.line, int(qBound<qint64>(0, qint64(at.column) + count, INT_MAX))});
}

void CodeEditBuffer::clear()
{
    lines.deleteAll();
    resetCursor();
    widestLength = 0;
    clearAllCollapsed();
}

// Moves a block of count lines by delta lines. The listener is told of a deletion and then an
// insertion, whose position is counted with the block already taken out.
void CodeEditBuffer::moveLines(int first, int count, int delta)
{
    ++changeCount;
    markDirty(qMin(first, first + delta), INT_MAX);
    const QString moved = linesText(first, count) + QLatin1Char('\n');
    notify({first, 0}, {first + count, 0}, QString());
    notify({first + delta, 0}, {first + delta, 0}, moved);
    for (QVector<qint32> &list : collapsed) {
        for (qint32 &index : list) {
            if (delta < 0 && index >= first + delta && index < first)
                index += count;
            else if (index >= first && index < first + count)
                index += delta;
            else if (delta > 0 && index >= first + count && index < first + count + delta)
                index -= count;
        }
        std::sort(list.begin(), list.end());
    }
    lines.moveLines(first, count, delta);
    resetCursor();
}

void CodeEditBuffer::setLines(const QStringList &texts)
{
    clear();
    for (const QString &text : texts)
        appendLine(text);
    // clear() left the cursor naming no line, so it is set again now that there are lines.
    resetCursor();
    markDirty(0, INT_MAX);
}

int CodeEditBuffer::widestLine()
{
    if (widestLength < 0) {
        widestLength = 0;
        for (const CodeEditLine *l : lines)
            widestLength = qMax(widestLength, l->text.size());
    }
    return widestLength;
}

// The old length is read before the text is replaced, because the listener needs the range that
// was there. The line passed in must be the one at index, or null if a line is to be added.
void CodeEditBuffer::replaceLineText(int index, CodeEditLine *l, const QString &text)
{
    const int oldLength = l ? l->text.size() : 0;
    setLineText(index, text);
    notify({index, 0}, {index, oldLength}, text);
}

QString CodeEditBuffer::textBetween(CodeEditBufferPosition from, CodeEditBufferPosition to) const
{
    from = clampToDocument(from);
    to = clampToDocument(to);
    if (to < from)
        std::swap(from, to);
    // This also covers an empty document, where both ends are clamped to the same position; the
    // iterator below is therefore not dereferenced without a line.
    if (from == to)
        return QString();
    auto it = lines.iteratorAt(from.line);
    if (from.line == to.line)
        return (*it)->text.mid(from.column, to.column - from.column);
    QString text = (*it)->text.mid(from.column);
    for (int i = from.line + 1; i <= to.line && ++it != lines.cend(); ++i)
        text += QLatin1Char('\n') + (i == to.line ? (*it)->text.left(to.column) : (*it)->text);
    return text;
}

CodeEditBufferPosition CodeEditBuffer::clampToDocument(const CodeEditBufferPosition &position) const
{
    if (lines.empty())
        return {0, 0};
    if (position.line >= lines.count())
        return {lines.count() - 1, lines.back()->text.size()};
    const int index = qMax(position.line, 0);
    return {index, qBound(0, position.column, lines.line(index)->text.size())};
}

CodeEditLineAnnotation *CodeEditBuffer::findAnnotation(int kind, const CodeEditBufferPosition &position) const
{
    const CodeEditLine *l = lines.line(position.line);
    return l ? l->findAnnotation(kind, position.column) : nullptr;
}

CodeEditLineAnnotation *CodeEditBuffer::findAnnotationOfKinds(int mask, const CodeEditBufferPosition &position) const
{
    const CodeEditLine *l = lines.line(position.line);
    return l ? l->findAnnotationOfKinds(mask, position.column) : nullptr;
}

bool CodeEditBuffer::isCollapsed(int line, int view) const
{
    return std::binary_search(collapsed[view].begin(), collapsed[view].end(), line);
}

void CodeEditBuffer::setCollapsed(int line, int view, bool on)
{
    QVector<qint32> &list = collapsed[view];
    // A fold restored from an older version of the file may lie past its end.
    if (on && (line < 0 || line >= lineCount()))
        return;
    // Inserting at the lower bound keeps the list sorted and free of duplicates, which
    // isCollapsed() and the shifting in the edits depend on.
    const int at = lowerBound(list, line);
    const bool present = at < list.size() && list[at] == line;
    if (on && !present)
        list.insert(at, line);
    else if (!on && present)
        list.remove(at);
}

void CodeEditBuffer::clearAllCollapsed()
{
    clearCollapsed(0);
    clearCollapsed(1);
}

void CodeEditBuffer::invalidateAll()
{
    markDirty(0, INT_MAX);
    // The range alone is not enough: reparse() passes over lines without this flag, and stops at
    // one whose stored state already fits.
    for (CodeEditLine *l : lines)
        l->flags |= CodeEditLine::NeedsReparse;
}

void CodeEditBuffer::reparse(int mode)
{
    if (!parser || !dirty)
        return;
    dirty = false;
    // Parsing for state checks no spelling.
    CodeEditSpellChecker *speller = CodeEditSpellChecker::installed();
    // Taken out for the length of the parse and put back at the end, so nothing in between may
    // return early.
    CodeEditSpellChecker::install(nullptr);
    const bool folding = parser->supportsFolding();
    ParseLineInfo record;
    record.flags = quint32(mode);
    // Only lines from the first one an edit marked can need parsing.
    // Dirty set from outside names no range: then every line is looked at.
    const bool known = dirtyFrom < lines.count();
    int i = known ? dirtyFrom : 0;
    const int last = known ? dirtyTo : INT_MAX;
    dirtyFrom = INT_MAX;
    dirtyTo = -1;
    auto it = lines.nodeAt(i);
    CodeEditLine *previous = i > 0 ? *std::prev(it) : nullptr;
    while (it != lines.end()) {
        // Looks for the next marked line. Past the last line of the range an unmarked one ends the
        // search, while a marked one is still parsed.
        if (!((*it)->flags & CodeEditLine::NeedsReparse)) {
            if (i > last)
                break;
            previous = *it++;
            ++i;
            continue;
        }
        (*it)->parserState = -1;
        (*it)->flags &= ~quint32(CodeEditLine::NeedsReparse);
        qint32 state = 0, fold = 0, depth = 0;
        QString stateText;
        // Lines store the state they start with, not the one they end with, so the line before is
        // parsed once more to get it.
        if (previous) {
            parseEditLine(parser, previous, record, 0, false);
            state = parser->state;
            stateText = parser->carriedText;
            fold = qMax(0, previous->foldLevel + record.foldDelta);
            depth = qMax(0, previous->nestingDepth + record.braceDelta);
        }
        // Positions in the two sorted lists of collapsed lines. They move along with i, so the
        // walk needs no search for each line.
        int at[2] = {lowerBound(collapsed[0], i), lowerBound(collapsed[1], i)};
        for (; it != lines.end(); previous = *it++, ++i) {
            CodeEditLine *l = *it;
            // A line that is itself marked goes on at once: its start state is the one at hand.
            if (!(l->flags & CodeEditLine::NeedsReparse) && l->parserState == state &&
                l->parserStateText == stateText && l->foldLevel == fold)
                break;
            l->flags &= ~quint32(CodeEditLine::NeedsReparse);
            touch(i, i);
            l->parserState = state;
            l->parserStateText = stateText;
            if (folding)
                l->foldLevel = fold;
            l->nestingDepth = depth;
            parseEditLine(parser, l, record, 0, false);
            state = parser->state;
            stateText = parser->carriedText;
            l->nestingDelta = record.braceDelta;
            if (folding) {
                // From level 0 a delta of 1 starts a fold and the next line is at 1; there a delta
                // of 0 is inside it, and -1 ends it and returns to 0. The level is held at 0 when
                // a text closes more than it opened.
                const int h = record.foldDelta, level = fold + h;
                const int kind = h > 0                         ? CodeEditLine::FoldStart
                                 : h == 0 && level != 0        ? CodeEditLine::InsideFold
                                 : h < 0 && l->foldLevel > 0   ? CodeEditLine::FoldEnd
                                                               : CodeEditLine::NoFold;
                l->setFoldKind(kind);
                fold = qMax(0, level);
                if (trackFolds)
                    for (int v = 0; v < 2; ++v) {
                        QVector<qint32> &list = collapsed[v];
                        // A collapsed line that no longer starts a fold is taken off the list, as
                        // it would have nothing to expand. After the removal the same position
                        // already names the next entry.
                        if (at[v] < list.size() && list[at[v]] == i) {
                            if (kind == CodeEditLine::FoldStart)
                                ++at[v];
                            else
                                list.remove(at[v]);
                        }
                    }
            }
            depth = qMax(0, depth + record.braceDelta);
        }
    }
    CodeEditSpellChecker::install(speller);
}

// Hands over the range of touched lines and starts a new one. If nothing was touched, the first
// number is greater than the second.
QPair<int, int> CodeEditBuffer::takeTouchedLines()
{
    const QPair<int, int> touched(touchedFrom, touchedTo);
    touchedFrom = INT_MAX;
    touchedTo = -1;
    return touched;
}

const ushort *CodeEditBuffer::styledText(CodeEditLine *l, int tabWidth, bool showWhitespace, int mode)
{
    // Brings the stored start state of the line up to date before it is parsed for display. The
    // pointer returned is good until another line is parsed.
    reparse(mode);
    ParseLineInfo record;
    record.flags = quint32(mode);
    return parseEditLine(parser, l, record, tabWidth, showWhitespace);
}

const ushort *CodeEditBuffer::styledLineText(int index, int tabWidth, bool showWhitespace, int mode)
{
    CodeEditLine *l = line(index);
    return l ? styledText(l, tabWidth, showWhitespace, mode) : nullptr;
}
