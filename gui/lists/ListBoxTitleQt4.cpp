#include "ListBoxTitleQt4.h"

#include <QListWidget>

ListBoxTitleQt4::ListBoxTitleQt4(QListWidget *list, const QString &text) : QListWidgetItem(text, list, 0)
{
    setTextAlignment(Qt::AlignCenter);
    if (list)
        setForeground(QBrush(list->palette().color(list->foregroundRole())));
    setFlags(Qt::NoItemFlags);
    QFont f = font();
    f.setWeight(75);
    setFont(f);
}
