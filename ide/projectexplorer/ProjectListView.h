#pragma once
// The project explorer's tree, sorted on its first column and without a horizontal scroll bar; the
// explorer gives it its columns. The main window recognises the explorer's focus by this class.
// A solution file dropped on it opens; resting the mouse on a row shows the row's file.
#include <gui/lists/CorvelListView.h>

class QDropEvent;

class ProjectListView : public CorvelListView
{
    Q_OBJECT

public:
    ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

public slots:
    // Opens the first existing local file of the drop whose suffix is "duz" or "olnProject".
    void listViewDropEvent(QDropEvent *event);

signals:
    void dropped(QDropEvent *event);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
