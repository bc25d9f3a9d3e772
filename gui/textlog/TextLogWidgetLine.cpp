/*
 * Derives facts from a log line's raw text on demand: the plain text, whether it holds a tab or an
 * escape, and where its links are. Each result has a flag bit that says it is current; setText
 * clears those bits, so the next query scans again. Links are stored as annotations in a vector
 * sorted by start, which insertion and the lookup by column rely on. The list owns its lines, a
 * line its vector, and the vector its annotations, so pointers handed out are borrowed.
 */
#include "TextLogWidgetLine.h"

#include <algorithm>

namespace {

bool startsScheme(const QString &text, int at, const char *scheme)
{
    const int length = int(qstrlen(scheme));
    return text.midRef(at, length).compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

bool isLinkCharacter(QChar c)
{
    static const QString punctuation = QStringLiteral("!#$%&'*+,-./:;=?@[]_~");
    return c.isLetterOrNumber() || punctuation.contains(c);
}

} // namespace

bool TextLogWidgetLineAnnotation::matches(const TextLogWidgetLineAnnotation &other, bool &differs) const
{
    if (start == other.start && length == other.length)
        return true;
    differs = true;
    return false;
}

TextLogWidgetLineAnnotations::~TextLogWidgetLineAnnotations()
{
    for (TextLogWidgetLineAnnotation *annotation : *this)
        delete annotation;
}

void TextLogWidgetLineAnnotations::insert(TextLogWidgetLineAnnotation *annotation)
{
    const auto at = std::lower_bound(begin(), end(), annotation->start,
                                     [](const TextLogWidgetLineAnnotation *a, int start) { return a->start < start; });
    // The qualified name is needed, as the one-argument insert of this class hides the vector's
    // own.
    std::vector<TextLogWidgetLineAnnotation *>::insert(at, annotation);
}

TextLogWidgetLine::~TextLogWidgetLine()
{
    delete annotations;
}

void TextLogWidgetLine::setText(const QString &text)
{
    lineText = text;
    // HasTabOrEscape and HasLinks may stay set, because they count for nothing until their scan is
    // done again. Hidden does not depend on the text and survives.
    lineFlags &= ~quint32(TabScanDone | LinkScanDone | PlainTextValid);
}

QString TextLogWidgetLine::plainText()
{
    if (!(lineFlags & PlainTextValid)) {
        plain = stripEscapeSequences(lineText);
        lineFlags |= PlainTextValid;
    }
    return plain;
}

bool TextLogWidgetLine::hasTabOrEscape()
{
    if (lineText.isEmpty())
        return false;
    if (!(lineFlags & TabScanDone)) {
        lineFlags |= TabScanDone;
        if (lineText.contains(QLatin1Char('\t')) || lineText.contains(QChar(27)))
            lineFlags |= HasTabOrEscape;
        else
            lineFlags &= ~quint32(HasTabOrEscape);
    }
    return lineFlags & HasTabOrEscape;
}

void TextLogWidgetLine::ensureAnnotations()
{
    if (!annotations)
        annotations = new TextLogWidgetLineAnnotations;
}

void TextLogWidgetLine::dropEmptyAnnotations()
{
    if (annotations && annotations->empty()) {
        delete annotations;
        annotations = nullptr;
    }
}

bool TextLogWidgetLine::removeAnnotations(int kind)
{
    if (!annotations)
        return false;
    // A stable partition keeps the rest in ascending order and, unlike remove_if, leaves the
    // unwanted pointers intact at the back, where they can be deleted.
    const auto kept = std::stable_partition(annotations->begin(), annotations->end(),
                                            [kind](const TextLogWidgetLineAnnotation *a) { return a->kind != kind; });
    const bool removed = kept != annotations->end();
    for (auto it = kept; it != annotations->end(); ++it)
        delete *it;
    annotations->erase(kept, annotations->end());
    dropEmptyAnnotations();
    return removed;
}

void TextLogWidgetLine::annotationsOfKind(int kind, QList<TextLogWidgetLineAnnotation *> &list) const
{
    if (annotations)
        for (TextLogWidgetLineAnnotation *annotation : *annotations)
            if (annotation->kind == kind)
                list.append(annotation);
}

TextLogWidgetLineAnnotation *TextLogWidgetLine::annotationAt(const TextLogWidgetLine *line, quint32 kindMask,
                                                             int column)
{
    if (!line || !line->annotations)
        return nullptr;
    const TextLogWidgetLineAnnotations &all = *line->annotations;
    // Only annotations that start at or before the column can cover it.
    const auto end = std::upper_bound(all.begin(), all.end(), column,
                                      [](int at, const TextLogWidgetLineAnnotation *a) { return at < a->start; });
    // The ends are not sorted, so each candidate is tested: a range from 2 to 20 covers column 15
    // although a later one from 5 to 8 does not. Kinds share mask bits modulo 32, so kind 33
    // answers to bit 1.
    for (auto it = all.begin(); it != end; ++it)
        if ((kindMask & (1u << ((*it)->kind % 32))) && column < (*it)->start + (*it)->length)
            return *it;
    return nullptr;
}

bool TextLogWidgetLine::replaceAnnotations(int kind, const QList<TextLogWidgetLineAnnotation *> &fresh)
{
    QList<TextLogWidgetLineAnnotation *> stored;
    annotationsOfKind(kind, stored);
    // Differing counts settle the matter and keep the loop below from running past the shorter
    // list. Ranges are compared pair by pair, so the fresh ones should come in start order, as
    // scanLinks delivers them.
    bool differs = stored.size() != fresh.size();
    for (int i = 0; !differs && i < stored.size(); ++i)
        stored[i]->matches(*fresh[i], differs);
    if (!differs) {
        qDeleteAll(fresh);
        return false;
    }
    removeAnnotations(kind);
    ensureAnnotations();
    for (TextLogWidgetLineAnnotation *annotation : fresh)
        annotations->insert(annotation);
    return true;
}

QList<TextLogWidgetLineAnnotation *> TextLogWidgetLine::scanLinks() const
{
    QList<TextLogWidgetLineAnnotation *> found;
    const int length = lineText.size();
    int p = 0;
    while (p < length - 7) {
        int body = -1;
        for (const char *scheme : {"file://", "http://", "https://"})
            if (startsScheme(lineText, p, scheme))
                body = p + int(qstrlen(scheme));
        if (body < 0) {
            ++p;
            continue;
        }
        int end = body;
        while (end < length && isLinkCharacter(lineText[end]))
            ++end;
        found.append(new TextLogWidgetLineAnnotation(p, end - p, LinkKind));
        p = end;
    }
    return found;
}

QList<TextLogWidgetLineAnnotation *> *TextLogWidgetLine::linkRanges()
{
    if (!(lineFlags & LinkScanDone)) {
        const QList<TextLogWidgetLineAnnotation *> found = scanLinks();
        if (found.isEmpty()) {
            // Links of the previous text are still stored, since setText does not remove them.
            removeAnnotations(LinkKind);
            lineFlags &= ~quint32(HasLinks);
        } else {
            // Takes over the found annotations, or deletes them in favour of equal stored ones.
            // `found` must not be used afterwards, so the result is read back from the line.
            replaceAnnotations(LinkKind, found);
            lineFlags |= HasLinks;
        }
        lineFlags |= LinkScanDone;
    }
    if (!(lineFlags & HasLinks))
        return nullptr;
    auto *links = new QList<TextLogWidgetLineAnnotation *>;
    annotationsOfKind(LinkKind, *links);
    return links;
}

QString TextLogWidgetLine::annotationText(const TextLogWidgetLineAnnotation &annotation) const
{
    return lineText.mid(annotation.start, annotation.length);
}

TextLogWidgetLines::~TextLogWidgetLines()
{
    deleteAll();
}

void TextLogWidgetLines::deleteFirst()
{
    // The list must not be empty, as takeFirst needs an element to take.
    delete takeFirst();
}

void TextLogWidgetLines::deleteLast()
{
    delete takeLast();
}

void TextLogWidgetLines::deleteAll()
{
    qDeleteAll(*this);
    clear();
}

TextLogWidgetLines::iterator TextLogWidgetLines::deleteRange(iterator first, iterator last)
{
    qDeleteAll(first, last);
    return erase(first, last);
}
