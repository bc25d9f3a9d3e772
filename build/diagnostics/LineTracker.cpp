#include "LineTracker.h"

LineTracker::LineTracker(const Path &file, bool recordEdits, QObject *parent)
    : QObject(parent), file(file), recordEdits(recordEdits)
{
    setObjectName(QStringLiteral("line-tracker"));
}

int LineTracker::lineAfterEdit(int current, const QPair<int, int> &edit)
{
    const int line = edit.first, delta = edit.second;
    if (current == -1 || current < line)
        return current;
    if (delta < 0)
        return current < line - delta ? -1 : current + delta;
    return current + delta;
}

int LineTracker::currentLine(int line) const
{
    const auto found = tracked.constFind(line);
    if (found != tracked.constEnd())
        return found.value();
    if (!recordEdits)
        return -1;
    for (const auto &edit : edits) {
        line = lineAfterEdit(line, edit);
        if (line == -1)
            break;
    }
    return line;
}

void LineTracker::clear()
{
    edits.clear();
    tracked.clear();
}

void LineTracker::track(int line)
{
    tracked.insert(line, line);
}

void LineTracker::changed(int line, int delta)
{
    const QPair<int, int> edit(line, delta);
    if (recordEdits)
        edits.append(edit);
    for (auto it = tracked.begin(); it != tracked.end(); ++it)
        it.value() = lineAfterEdit(it.value(), edit);
}
