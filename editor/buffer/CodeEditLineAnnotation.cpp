/*
 * Compares annotations and keeps one line's list of them sorted by start column. The overrides of
 * equals run the base range check first, then cast the other object to their own class and compare
 * the payload, reporting a mismatch through differs. Look-ups bisect on the start column, and the
 * longest length tells mayCover how far to the left of the asked column a covering annotation can
 * begin. The list owns its pointers and deletes them with itself.
 */
#include "CodeEditLineAnnotation.h"

#include <algorithm>
#include <typeinfo>
#include <climits>

// The flag must exist: it is set on a difference and left alone on a match, so one flag can gather
// the result of many comparisons.
bool CodeEditLineAnnotation::equals(const CodeEditLineAnnotation *other, bool *changed) const
{
    if (!other || start != other->start || length != other->length)
        return differs(changed);
    return true;
}

bool CodeEditLineDiagnosticAnnotation::equals(const CodeEditLineAnnotation *other, bool *changed) const
{
    if (!CodeEditLineAnnotation::equals(other, changed))
        return false;
    const auto *o = dynamic_cast<const CodeEditLineDiagnosticAnnotation *>(other);
    if (!o || severity != o->severity || message != o->message || codeActionData != o->codeActionData)
        return differs(changed);
    return true;
}

bool CodeEditLineSemanticTokenAnnotation::equals(const CodeEditLineAnnotation *other, bool *changed) const
{
    if (!CodeEditLineAnnotation::equals(other, changed))
        return false;
    const auto *o = dynamic_cast<const CodeEditLineSemanticTokenAnnotation *>(other);
    if (!o || value != o->value)
        return differs(changed);
    return true;
}

bool CodeEditLineLinkAnnotation::equals(const CodeEditLineAnnotation *other, bool *changed) const
{
    if (!CodeEditLineAnnotation::equals(other, changed))
        return false;
    // A document link and a parser link to one address are still two kinds of link.
    const auto *o = dynamic_cast<const CodeEditLineLinkAnnotation *>(other);
    if (!o || typeid(*o) != typeid(*this) || url != o->url)
        return differs(changed);
    return true;
}

bool isLinkCharacter(ushort c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case ',': case '-':
    case '.': case '/': case ':': case ';': case '=': case '?': case '@': case '[': case ']': case '_':
    case '~':
        return true;
    default:
        return false;
    }
}

CodeEditLineAnnotations::~CodeEditLineAnnotations()
{
    qDeleteAll(*this);
}

void CodeEditLineAnnotations::insert(CodeEditLineAnnotation *annotation)
{
    auto at = std::lower_bound(begin(), end(), annotation->start,
                               [](const CodeEditLineAnnotation *a, int start) { return a->start < start; });
    QVector::insert(at, annotation);
    longest = qMax(longest, annotation->length);
}

// The length bound is not lowered here. A bound that is too large only widens the range mayCover
// returns; updateLongest brings it down to the true maximum.
void CodeEditLineAnnotations::deleteAt(int index)
{
    delete at(index);
    remove(index);
}

void CodeEditLineAnnotations::startingIn(int from, int to, int &first, int &last) const
{
    first = int(std::lower_bound(begin(), end(), from,
                                 [](const CodeEditLineAnnotation *a, int start) { return a->start < start; }) -
                begin());
    last = int(std::upper_bound(begin() + first, end(), to,
                                [](int start, const CodeEditLineAnnotation *a) { return start < a->start; }) -
               begin());
}

void CodeEditLineAnnotations::mayCover(int from, int to, int &first, int &last) const
{
    // With a longest length of 5 and from at 10, the search begins at start 6, because an
    // annotation there still covers column 10 while one at 5 ends before it. The 64-bit sum keeps
    // a very small from from wrapping around.
    const qint64 lowest = qint64(from) - longest + 1;
    startingIn(int(qMax<qint64>(lowest, INT_MIN)), to, first, last);
}

void CodeEditLineAnnotations::updateLongest()
{
    longest = 0;
    for (const CodeEditLineAnnotation *a : *this)
        longest = qMax(longest, a->length);
}
