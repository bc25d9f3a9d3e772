#include "ContentsListViewItem.h"

#include <QUrl>

namespace {
bool opensOutside(const QString &url)
{
    return url.startsWith(QLatin1String("external-file:")) || url.endsWith(QLatin1String(".pdf"));
}
} // namespace

ContentsListViewItem::ContentsListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &title,
                                           const QString &url, const QString &third)
    : CorvelListViewItem(parent, after, title, QString(), third),
      external(opensOutside(url))
{
    setRowKind(TopLevelTitle);
    setText(1, url);
    setOpen(true);
}

ContentsListViewItem::ContentsListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &title,
                                           const QString &url, const QString &third)
    : CorvelListViewItem(parent, after, title, QString(), third), external(opensOutside(url))
{
    setRowKind(TopLevelTitle);
    setText(1, url);
    setOpen(true);
}

QString ContentsListViewItem::url(bool localFile) const
{
    const QString address = text(1);
    if (!localFile || address.startsWith(QLatin1Char('/')))
        return address;
    const QUrl parsed(address);
    return parsed.isLocalFile() ? parsed.toLocalFile() : address;
}

ContentsListViewItem *ContentsListViewItem::topicItem()
{
    for (Q3ListViewItem *item = this; item; item = item->parent()) {
        auto *entry = dynamic_cast<ContentsListViewItem *>(item);
        if (entry && !entry->url().contains(QLatin1Char('#')))
            return entry;
    }
    return this;
}

ContentsListViewItem *newContentsItem(Q3ListViewItem *parent, const QString &title, const QString &url,
                                      const QString &third)
{
    Q3ListViewItem *last = parent->firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    return new ContentsListViewItem(parent, last, title, url, third);
}
