/*
 * Routes tracked lines and edits to the LineTracker of the file concerned, found by binary search
 * in a vector sorted by path.
 */
#include "FileLineTracker.h"
#include "LineTracker.h"

#include <algorithm>

FileLineTracker::FileLineTracker(bool recordChanges, QObject *parent, const char *name)
    : QObject(parent), recordChanges(recordChanges)
{
    setObjectName(QLatin1String(name));
}

FileLineTracker::~FileLineTracker()
{
    // Deleting a tracker takes it off the QObject child list, so the base destructor doesn't
    // delete it again.
    clear();
}

std::vector<LineTracker *>::const_iterator FileLineTracker::lowerBound(const Path &file) const
{
    return std::lower_bound(trackers.begin(), trackers.end(), file,
                            [](const LineTracker *tracker, const Path &path) { return tracker->isBefore(path); });
}

LineTracker *FileLineTracker::find(const Path &file) const
{
    const auto found = lowerBound(file);
    // The lower bound is the first tracker not before the file, so it may belong to another path
    // or be the end.
    return found != trackers.end() && (*found)->fileName() == file ? *found : nullptr;
}

int FileLineTracker::currentLine(const Path &file, int line) const
{
    const LineTracker *tracker = find(file);
    return tracker ? tracker->currentLine(line) : -1;
}

void FileLineTracker::clear()
{
    for (LineTracker *tracker : trackers)
        delete tracker;
    trackers.clear();
}

void FileLineTracker::track(const Path &file, int line)
{
    LineTracker *tracker = find(file);
    if (!tracker) {
        tracker = new LineTracker(file, recordChanges, this, "line-tracker");
        // Goes in at its lower bound, as the search relies on the order.
        trackers.insert(trackers.begin() + (lowerBound(file) - trackers.begin()), tracker);
    }
    tracker->track(line);
}

void FileLineTracker::changed(const Path &file, int line, int delta)
{
    // Edits of a file without a tracker are dropped, so a tracker made later doesn't know them
    // even with recordChanges.
    if (LineTracker *tracker = find(file))
        tracker->changed(line, delta);
}
