#include "HelpSearchListItem.h"

#include <gui/icons/IconCatalogue.h>

HelpSearchListItem::HelpSearchListItem(Q3ListView *list, Q3ListViewItem *after, const QString &title,
                                       const QString &url, int total)
    : CorvelListViewItem(list, after, title, url, QString::number(total, 16))
{
    // The item has a member of that name; the catalogue is meant.
    if (const QIcon *icon = ::iconPixmap(QStringLiteral("Page")))
        setPixmap(0, icon->pixmap(16, 16));
}
