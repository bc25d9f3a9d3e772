#pragma once
// What an edit group remembers from its start so that its end repaints only what changed, and
// the repaints waiting for the next flush.
#include <buffer/CodeEditBufferPosition.h>
#include <buffer/CodeEditLine.h>

#include <QVector>

class CodeEditRepaintState
{
public:
    // Marks the views (1) or their drawing widgets (2) for a repaint that flushPendingRepaints() makes.
    void addPendingRepaints(int flags) { pendingRepaints |= flags; }
    void clearPendingRepaints() { pendingRepaints = 0; }

private:
    friend class CodeEdit;
    friend class CodeEditPainting;
    int pendingRepaints = 0;

    // Edit group state.
    CodeEditBufferPosition startCaret;
    int startColumnCount = 0;
    bool caretNearTop = false;
    bool caretNearBottom = false;
    bool pendingTieRepaint = false;
    // What a text change's repaint must compare with: a wider number column or changed folds
    // move every row.
    int startLeftMargin = 0;
    QVector<qint32> startCollapsed[2];
    bool inactiveShadingChanged = false;
};
