#pragma once
// The list of the memory usage window: a left click on a segment opens or closes it, and its
// context menu shows or hides the segment's sections.
#include <gui/lists/CorvelListView.h>

class CorvelPopupMenu;

class MemoryUsageListView : public CorvelListView
{
    Q_OBJECT

public:
    explicit MemoryUsageListView(QWidget *window);

    // The menu a right click on the row shows, entry 1 hiding and entry 2 showing its sections;
    // null for a row without sections. The caller owns it.
    CorvelPopupMenu *createContextMenu(Q3ListViewItem *item);

public slots:
    void mouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &pos, int column);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column);
};
