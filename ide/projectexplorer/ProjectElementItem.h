#pragma once
// A project explorer row that stands for an element of the open solution.
#include <gui/lists/ProjectItem.h>

class ProjectElement;

class ProjectElementItem : public ProjectItem
{
public:
    ProjectElementItem(Q3ListView *parent, Q3ListViewItem *after, Kind kind, const QString &text,
                       ProjectElement *element);
    ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, Kind kind, const QString &text,
                       ProjectElement *element);

    ProjectElement *element() const { return projectElement; }

private:
    ProjectElement *projectElement;
};
