#pragma once
// One LineTracker per file, created when a line of the file is first tracked; the build log
// keeps one so that its diagnostics follow edits of every file they point into.
#include "Path.h"

#include <QObject>
#include <vector>

class LineTracker;

class FileLineTracker : public QObject
{
    Q_OBJECT
public:
    explicit FileLineTracker(bool recordChanges, QObject *parent = nullptr, const char *name = nullptr);
    ~FileLineTracker() override;

    // -1 when the file has no tracker.
    int currentLine(const Path &file, int line) const;
    int fileCount() const { return int(trackers.size()); }
    const std::vector<LineTracker *> &lineTrackers() const { return trackers; }

public slots:
    void clear();
    void track(const Path &file, int line);
    void changed(const Path &file, int line, int delta);

private:
    // The tracker of the file, or the position where it would go.
    std::vector<LineTracker *>::const_iterator lowerBound(const Path &file) const;
    LineTracker *find(const Path &file) const;

    bool recordChanges;
    std::vector<LineTracker *> trackers; // ordered by path
};
