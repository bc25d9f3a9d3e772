#include "LineTracker.h"

LineTracker::LineTracker(const Path &file, bool recordChanges, QObject *parent)
    : QObject(parent), file(file), recordChanges(recordChanges)
{
    setObjectName(QStringLiteral("line-tracker"));
}

int LineTracker::adjustLine(int current, const LineChange &change)
{
    if (current == -1 || current < change.line)
        return current;
    if (change.delta < 0)
        return current < change.line - change.delta ? -1 : current + change.delta;
    return current + change.delta;
}

int LineTracker::currentLine(int line) const
{
    const auto found = trackedLines.constFind(line);
    if (found != trackedLines.constEnd())
        return found.value();
    if (!recordChanges)
        return -1;
    for (const LineChange &change : changeLog) {
        line = adjustLine(line, change);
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
    trackedLines.insert(line, line);
}

void LineTracker::changed(int line, int delta)
{
    const LineChange change{line, delta};
    if (recordChanges)
        changeLog.append(change);
    for (auto it = trackedLines.begin(); it != trackedLines.end(); ++it)
        it.value() = adjustLine(it.value(), change);
}
