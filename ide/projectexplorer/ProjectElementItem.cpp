#include "ProjectElementItem.h"

ProjectElementItem::ProjectElementItem(Q3ListView *parent, Q3ListViewItem *after, Kind kind, const QString &text,
                                       ProjectElement *element)
    : ProjectItem(parent, after, kind, text), projectElement(element)
{
}

ProjectElementItem::ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, Kind kind,
                                       const QString &text, ProjectElement *element)
    : ProjectItem(parent, after, kind, text), projectElement(element)
{
}
