#pragma once
// The project explorer's tree, sorted on its first column and without a horizontal scroll bar; the
// explorer gives it its columns. The main window recognises the explorer's focus by this class.
#include <gui/lists/CorvelListView.h>

class ProjectListView : public CorvelListView
{
    Q_OBJECT

public:
    ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags = {});
};
