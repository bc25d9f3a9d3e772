#pragma once
// The list of the memory usage window: a left click on a segment opens or closes it.
#include <gui/lists/CorvelListView.h>

class MemoryUsageListView : public CorvelListView
{
    Q_OBJECT

public:
    MemoryUsageListView(QWidget *parent, const char *name);

public slots:
    void mouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &pos, int column);
};
