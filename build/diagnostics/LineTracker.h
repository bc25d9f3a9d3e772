#pragma once
// Follows lines of one source file while it is edited, so that a diagnostic still leads to its
// line after lines were inserted or deleted above it.
#include "Path.h"

#include <QList>
#include <QMap>
#include <QObject>

// One edit of a file's lines: at `line`, `delta` lines inserted (> 0) or -delta deleted (< 0).
struct LineChange {
    qint32 line;
    qint32 delta;
};

class LineTracker : public QObject
{
    Q_OBJECT
public:
    LineTracker(const Path &file, bool recordChanges, QObject *parent = nullptr, const char *name = "line-tracker");

    // The tracked line's line now; for an untracked line, with changes recorded, the line mapped
    // through them; else -1. A deleted line is -1.
    int currentLine(int line) const;
    const Path &fileName() const { return file; }
    // The tracker's file sorts before the path.
    bool isBefore(const Path &path) const { return file < path; }
    const QList<LineChange> &changes() const { return changeLog; }
    // Where a line is after one change; a deleted line stays -1.
    static int applyChange(int line, const LineChange &change);

public slots:
    void clear();
    void track(int line);
    void changed(int line, int delta);

private:
    Path file;
    bool recordChanges;
    QList<LineChange> changeLog;
    // From the line as it was when tracking began to its line now.
    QMap<int, int> trackedLines;
};
