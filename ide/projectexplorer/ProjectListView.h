#pragma once
// The project explorer's tree: one "Project Items" column, sorted on it, single selection and no
// horizontal scroll bar; the main window recognises the explorer's focus by this class.
#include <gui/lists/CorvelListView.h>

class ProjectListView : public CorvelListView
{
    Q_OBJECT

public:
    ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags = {});
};
