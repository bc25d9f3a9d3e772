#include "PackageRowResultText.h"
#include "PackageManagerTreeWidget.h"

#include <QTreeWidgetItem>

QString packageRowResultText(const QTreeWidgetItem *row)
{
    const QString error = row->data(0, PackageManagerTreeWidget::ErrorRole).toString();
    if (error.isEmpty())
        return QStringLiteral(" : <b>OK</b>");
    // The text may carry a server's own words: shown, never read as markup.
    return QStringLiteral(" : <font color=\"#ff0000\"><b>ERROR</b> - ") + error.toHtmlEscaped()
           + QStringLiteral("</font>");
}
