#pragma once
// A row of the open-file-in-solution dialog that stands for a file that can be opened.
#include <gui/lists/CorvelListViewItem.h>

class ProjectOpenItem : public CorvelListViewItem
{
public:
    ProjectOpenItem(Q3ListView *list, const QString &path);

    QString path() const { return filePath; }

private:
    QString filePath;
};
