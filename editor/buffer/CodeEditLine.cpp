/*
 * Keeps one line's annotations, scan caches and diagnostic margin bits in step with its text. The
 * annotation list exists only while it holds something: adding creates it, and removing or
 * adjusting drops it once empty, so a null pointer means no annotations. Column queries ask the
 * list for an index window of candidates and then test those, instead of walking the whole list.
 * After text is edited in place, adjustAnnotations has to be called with the same column and
 * count, or the stored columns no longer match the text.
 */
#include "CodeEditLine.h"

#include "CodeEditLineAnnotation.h"

quint64 CodeEditLine::charactersScanned = 0;

CodeEditLine::CodeEditLine(CodeEditLine &&other) noexcept
    : text(std::move(other.text)), flags(other.flags), parserState(other.parserState),
      parserStateText(std::move(other.parserStateText)), foldLevel(other.foldLevel),
      nestingDepth(other.nestingDepth), nestingDelta(other.nestingDelta), address(other.address),
      annotations(other.annotations)
{
    // Both lines hold the same pointer at this point; without this reset the moved-from line's
    // destructor would delete the list that now belongs to the new line.
    other.annotations = nullptr;
}

CodeEditLine::~CodeEditLine()
{
    delete annotations;
}

bool CodeEditLine::hasTab()
{
    // HasTab means something only while TabScanned is set. textEdited clears just TabScanned, so
    // the scan must write HasTab both ways to overwrite a stale bit.
    if (!(flags & TabScanned)) {
        charactersScanned += quint64(text.size());
        flags |= TabScanned;
        if (text.contains(QLatin1Char('\t')))
            flags |= HasTab;
        else
            flags &= ~quint32(HasTab);
    }
    return flags & HasTab;
}

QString CodeEditLine::displayText(int tabWidth, bool showWhitespace)
{
    // With a tab width of 1 or less and whitespace hidden, the text comes back with its tabs still
    // in it, and hasTab is not even asked.
    if (!showWhitespace && (tabWidth <= 1 || !hasTab()))
        return text;
    const int width = qMax(tabWidth, 1);
    const QChar tabMark = showWhitespace ? QChar(0x00BB) : QChar(' ');
    const QChar blank = showWhitespace ? QChar(0x00B7) : QChar(' ');
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\t')) {
            // Stops are counted in output code units, so earlier expanded tabs are included. With
            // width 4 and "ab" already written, stop is 4 * (2 / 4 + 1) = 4: the mark and one
            // blank are added. A tab already on a stop advances a full width.
            const int stop = width * (out.size() / width + 1);
            out += tabMark;
            while (out.size() < stop)
                out += QLatin1Char(' ');
        } else {
            out += c == QLatin1Char(' ') ? blank : c;
        }
    }
    charactersScanned += quint64(text.size());
    return out;
}

void CodeEditLine::addAnnotation(CodeEditLineAnnotation *annotation)
{
    if (!annotation)
        return;
    if (!annotations)
        annotations = new CodeEditLineAnnotations;
    annotations->insert(annotation);
}

void CodeEditLine::dropEmptyList()
{
    if (annotations && annotations->isEmpty()) {
        delete annotations;
        annotations = nullptr;
    }
}

bool CodeEditLine::removeAnnotations(int kind)
{
    // An edit may have deleted the last diagnostic and left its margin mark: clearing that is a change too.
    const bool marked = kind == CodeEditLineAnnotation::Diagnostic && (flags & DiagnosticBits);
    if (kind == CodeEditLineAnnotation::Diagnostic)
        flags &= ~quint32(DiagnosticBits);
    if (!annotations)
        return marked;
    bool removed = false;
    // Runs backwards so that a deletion does not shift the indexes still to be visited.
    for (int i = annotations->size() - 1; i >= 0; --i)
        if (annotations->at(i)->kind == kind) {
            annotations->deleteAt(i);
            removed = true;
        }
    dropEmptyList();
    return removed || marked;
}

void CodeEditLine::clearAnnotations()
{
    delete annotations;
    annotations = nullptr;
    flags &= ~quint32(DiagnosticBits);
}

bool CodeEditLine::setAnnotations(int kind, const QList<CodeEditLineAnnotation *> &list)
{
    QList<CodeEditLineAnnotation *> present;
    annotationsOfKind(kind, present);
    // Compared pairwise in order, so the same annotations in a different order count as a change.
    if (present.size() == list.size()) {
        bool same = true, changed = false;
        for (int i = 0; i < list.size() && same; ++i)
            same = present[i]->equals(list[i], &changed);
        if (same) {
            // Ownership passed to this line with the call, so the unused duplicates are freed
            // here; callers must not touch the list's annotations after either result.
            qDeleteAll(list);
            return false;
        }
    }
    removeAnnotations(kind);
    for (CodeEditLineAnnotation *a : list) {
        if (kind == CodeEditLineAnnotation::Diagnostic) {
            const auto *diagnostic = dynamic_cast<const CodeEditLineDiagnosticAnnotation *>(a);
            const int severity = diagnostic ? diagnostic->severity : -1;
            // Severity 2 gives 0x1000000 << 2 = 0x4000000, DiagnosticSeverity2. Other values would
            // shift outside DiagnosticBits, so they leave no mark.
            if (severity >= 0 && severity <= 2)
                flags |= quint32(DiagnosticSeverity0) << severity;
        }
        addAnnotation(a);
    }
    return true;
}

bool CodeEditLine::hasAnnotation(int kind) const
{
    if (annotations)
        for (const CodeEditLineAnnotation *a : *annotations)
            if (a->kind == kind)
                return true;
    return false;
}

void CodeEditLine::annotationsOf(QList<CodeEditLineAnnotation *> &out) const
{
    if (annotations)
        for (CodeEditLineAnnotation *a : *annotations)
            out.append(a);
}

void CodeEditLine::annotationsOfKind(int kind, QList<CodeEditLineAnnotation *> &out) const
{
    if (annotations)
        for (CodeEditLineAnnotation *a : *annotations)
            if (a->kind == kind)
                out.append(a);
}

void CodeEditLine::annotationsAt(int column, QList<CodeEditLineAnnotation *> &out) const
{
    annotationsInRange(column, column, out);
}

void CodeEditLine::annotationsInRange(int firstColumn, int lastColumn, QList<CodeEditLineAnnotation *> &out) const
{
    if (!annotations)
        return;
    int first, end;
    annotations->mayCover(firstColumn, lastColumn, first, end);
    for (int i = first; i < end; ++i) {
        CodeEditLineAnnotation *a = annotations->at(i);
        // The window may include annotations that end before the range. One ending exactly at
        // firstColumn is left out as well, since ends are exclusive.
        if (a->end() > firstColumn)
            out.append(a);
    }
}

// Returns the first match in list order, so where annotations overlap the one with the smaller
// start wins. The window only narrows the candidates; match must do the complete column test
// itself.
template <typename Match>
CodeEditLineAnnotation *CodeEditLine::firstCovering(int from, int to, Match match) const
{
    if (!annotations)
        return nullptr;
    int first, end;
    annotations->mayCover(from, to, first, end);
    for (int i = first; i < end; ++i)
        if (match(annotations->at(i)))
            return annotations->at(i);
    return nullptr;
}

CodeEditLineAnnotation *CodeEditLine::findAnnotation(int kind, int column) const
{
    return findAnnotationOfKinds(CodeEditLineAnnotation::kindMask(kind), column);
}

CodeEditLineAnnotation *CodeEditLine::findAnnotationOfKinds(int mask, int column) const
{
    return firstCovering(column, column, [=](const CodeEditLineAnnotation *a) {
        return (mask & CodeEditLineAnnotation::kindMask(a->kind)) && a->covers(column);
    });
}

CodeEditLineAnnotation *CodeEditLine::findAnnotationTouching(int kind, int column) const
{
    // An annotation ending right before the column touches it, so the window reaches one further back.
    return firstCovering(column - 1, column, [=](const CodeEditLineAnnotation *a) {
        return a->kind == kind && a->start <= column && column <= a->end();
    });
}

CodeEditLineAnnotation *CodeEditLine::findAnnotationStartingAt(int kind, int column) const
{
    if (!annotations)
        return nullptr;
    int first, end;
    annotations->startingIn(column, column, first, end);
    for (int i = first; i < end; ++i)
        if (annotations->at(i)->kind == kind)
            return annotations->at(i);
    return nullptr;
}

void CodeEditLine::adjustAnnotations(int column, int count, bool inserting)
{
    if (!annotations)
        return;
    const int c = column, n = count;
    for (CodeEditLineAnnotation *a : *annotations) {
        const int end = a->end();
        if (inserting) {
            // Text inserted at an annotation's start pushes it right, while text inserted at its
            // end extends it. For start 4 and end 7, inserting 2 at column 4 gives 6 to 9, and at
            // column 7 gives 4 to 9.
            if (a->start >= c)
                a->start += n;
            else if (end >= c)
                a->length += n;
        } else if (n < 0) {
            // A length of 0 marks the annotation for the removal loop below; deleting it here
            // would disturb the iteration.
            if (a->start >= c)
                a->length = 0;
            else if (end > c)
                a->length = c - a->start;
        } else if (a->start > c) {
            // The start lies inside the deleted text, so what is left begins at the column.
            // Deleting 5 at column 2 turns 4 to 10 into start 2, length 10 - 7 = 3; an annotation
            // wholly inside gets a length of 0 or less.
            if (a->start < c + n) {
                a->start = c;
                a->length = end - (c + n);
            } else {
                a->start -= n;
            }
        } else if (end >= c) {
            // Either the tail is cut off or the deletion lies within. For start 2 and end 8,
            // deleting 3 at column 6 leaves length 4, and deleting 3 at column 4 leaves 6 - 3 = 3.
            a->length = end < c + n ? c - a->start : a->length - n;
        }
    }
    for (int i = annotations->size() - 1; i >= 0; --i)
        if (annotations->at(i)->length <= 0)
            annotations->deleteAt(i);
    // The loop above wrote lengths directly into the annotations, bypassing the list, so its
    // longest length has to be refreshed before the next query.
    annotations->updateLongest();
    dropEmptyList();
}
