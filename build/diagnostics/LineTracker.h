#pragma once
// Follows lines of one source file while it is edited, so that a diagnostic still leads to its
// line after lines were inserted or deleted above it.
#include "Path.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>

class LineTracker : public QObject
{
    Q_OBJECT
public:
    LineTracker(const Path &file, bool recordEdits, QObject *parent = nullptr);

    // The tracked line's line now; for an untracked line, with edits recorded, the line mapped
    // through them; else -1. A deleted line is -1.
    int currentLine(int line) const;
    const Path &fileName() const { return file; }
    // Where a line is after one edit (delta > 0: lines inserted at the edit's line, < 0: deleted).
    static int lineAfterEdit(int current, const QPair<int, int> &edit);

public slots:
    void clear();
    void track(int line);
    void changed(int line, int delta);

private:
    Path file;
    bool recordEdits;
    QList<QPair<int, int>> edits;
    QMap<int, int> tracked;
};
