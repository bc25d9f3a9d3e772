#include "ProjectOpenItem.h"

#include <QFileInfo>

ProjectOpenItem::ProjectOpenItem(Q3ListView *list, const QString &path)
    : CorvelListViewItem(list, nullptr, QFileInfo(path).fileName(), path), filePath(path)
{
}
