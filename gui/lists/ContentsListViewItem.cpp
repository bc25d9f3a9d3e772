#include "ContentsListViewItem.h"

ContentsListViewItem::ContentsListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &title,
                                           const QString &url, const QString &third)
    : CorvelListViewItem(parent, after, title, QString(), third),
      external(url.startsWith(QLatin1String("external-file:")) || url.endsWith(QLatin1String(".pdf")))
{
    setRowKind(TopLevelTitle);
    setText(1, url);
    setOpen(true);
}

ContentsListViewItem *newContentsItem(Q3ListViewItem *parent, const QString &title, const QString &url,
                                      const QString &third)
{
    Q3ListViewItem *last = parent->firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    return new ContentsListViewItem(parent, last, title, url, third);
}
