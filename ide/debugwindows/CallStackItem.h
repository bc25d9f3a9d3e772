#pragma once
// One row of the calls window: a call frame's index (0 the innermost), its source location, the
// breakpoint state of that line as its icon, and whether it is the frame the main window has
// selected, which the row shows in bold.
#include <base/core/Path.h>
#include <gui/lists/CorvelListViewItem.h>

class BreakpointWindow;

class CallStackItem : public CorvelListViewItem
{
public:
    enum { Rtti = 0x43534931 };

    CallStackItem(Q3ListView *parent, Q3ListViewItem *after, int frameIndex, const Path &location, int line,
                  const QString &function, const QString &parameters, const QString &place);

    int rtti() const override { return Rtti; }
    int frameIndex() const { return index; }
    const Path &location() const { return source; }
    int line() const { return sourceLine; }
    bool isCurrentFrame() const { return current; }
    // True when the flag changed; the row is then repainted.
    bool setCurrentFrame(bool on);
    // The icon of the breakpoint at the frame's source line; none without one.
    void updateBreakpointIcon(const BreakpointWindow *breakpoints);

private:
    int index;
    Path source;
    int sourceLine;
    bool current = false;
};
