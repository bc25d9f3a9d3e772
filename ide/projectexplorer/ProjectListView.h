#pragma once
// The project explorer's tree, sorted on its first column and without a horizontal scroll bar; the
// explorer gives it its columns. The main window recognises the explorer's focus by this class.
// Rows are dragged to move them; a solution file dropped on it opens; resting the mouse on a row
// shows the row's file.
#include <gui/lists/CorvelListView.h>

class QDropEvent;

class ProjectListView : public CorvelListView
{
    Q_OBJECT

public:
    ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    // The drag of the selected row, with the list as its source.
    Q3DragObject *dragObject() override;
    // The width the row's name takes in the first column, its indent included.
    int nameWidth(const Q3ListViewItem *row) const;

public slots:
    // Opens the first existing local file of the drop whose suffix is "duz" or "olnProject".
    void listViewDropEvent(QDropEvent *event);
};
