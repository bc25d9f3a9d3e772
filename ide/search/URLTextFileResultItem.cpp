/*
 * Shows a link as a result row with its title as text and its address as tooltip, and hands the
 * address to the main window when the row is opened.
 */
#include "URLTextFileResultItem.h"

#include <mainwindow/CorvelWindow.h>

#include <QStringList>

URLTextFileResultItem::URLTextFileResultItem(QTreeWidgetItem *parent, const QString &title, const QUrl &link)
    : CorvelTreeWidgetItem(parent), url(link)
{
    setText(0, title);
}

QVariant URLTextFileResultItem::data(int column, int role) const
{
    if (column == 0 && role == Qt::ToolTipRole)
        return QStringLiteral("<center><p>") + url.toString() + QStringLiteral("</p></center>");
    return CorvelTreeWidgetItem::data(column, role);
}

// One missing word rejects the row; an empty list accepts every row.
bool URLTextFileResultItem::matches(const QStringList &words) const
{
    const QString title = text(0);
    for (const QString &word : words)
        if (!title.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

void URLTextFileResultItem::locate()
{
    if (QTreeWidget *tree = treeWidget())
        if (auto *window = qobject_cast<CorvelWindow *>(tree->window()))
            window->linkClicked(url.toString());
}

QString URLTextFileResultItem::description() const
{
    return QLatin1Char('"') + url.toString() + QLatin1Char('"');
}
