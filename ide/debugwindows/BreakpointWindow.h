#pragma once
// The breakpoints dock window: breakpoint rows, on their own or under group rows; deleting rows
// tells the editors and the call-stack window.
#include <gui/shell/CorvelDockWindow.h>

class BreakpointGroupItem;
class BreakpointListItem;
class CorvelListView;
class Q3ListViewItem;

class BreakpointWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit BreakpointWindow(QWidget *parent);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }

    CorvelListView *listView() const { return list; }
    // Deletes every breakpoint row among the row and its following siblings, then asks for the
    // refreshes.
    void deleteBreakpointItems(Q3ListViewItem *first);

    // The group new breakpoints go into, and the group of the default breakpoints; null for none.
    BreakpointGroupItem *currentGroup = nullptr;
    BreakpointGroupItem *defaultGroup = nullptr;

public slots:
    // Deletes the selected group row with its breakpoints, after the user agreed.
    void deleteBreakpointGroup();

signals:
    // Before the row goes: the editors redraw the breakpoint state of its file and line.
    void breakpointRemoved(BreakpointListItem *row);
    // After deletions: the call-stack window and the editors refresh.
    void breakpointsChanged();

private:
    CorvelListView *list;
};
