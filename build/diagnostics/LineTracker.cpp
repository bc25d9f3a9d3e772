/*
 * Moves line numbers through edits: tracked lines are updated at each edit, others are worked out
 * on demand by replaying the recorded edits in order.
 */
#include "LineTracker.h"

LineTracker::LineTracker(const Path &file, bool recordChanges, QObject *parent, const char *name)
    : QObject(parent), file(file), recordChanges(recordChanges)
{
    setObjectName(QLatin1String(name));
}

int LineTracker::applyChange(int line, const LineChange &change)
{
    if (line == -1 || line < change.line)
        return line;
    // A deletion of 3 at 10 removes 10 to 12, which give -1, and moves 13 to 10.
    if (change.delta < 0)
        return line < change.line - change.delta ? -1 : line + change.delta;
    return line + change.delta;
}

int LineTracker::currentLine(int line) const
{
    // A tracked line wins over the replay, even when its value is -1 for deleted.
    const auto found = trackedLines.constFind(line);
    if (found != trackedLines.constEnd())
        return found.value();
    if (!recordChanges)
        return -1;
    for (const LineChange &change : changeLog) {
        line = applyChange(line, change);
        if (line == -1)
            break;
    }
    return line;
}

void LineTracker::clear()
{
    changeLog.clear();
    trackedLines.clear();
}

void LineTracker::track(int line)
{
    // Tracking a line again sets it back to its own number.
    trackedLines.insert(line, line);
}

void LineTracker::changed(int line, int delta)
{
    const LineChange change{line, delta};
    if (recordChanges)
        changeLog.append(change);
    for (auto it = trackedLines.begin(); it != trackedLines.end(); ++it)
        it.value() = applyChange(it.value(), change);
}
