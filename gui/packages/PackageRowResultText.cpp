#include "PackageRowResultText.h"
#include "PackageManagerTreeWidgetItem.h"

QString packageRowResultText(const PackageManagerTreeWidgetItem *row)
{
    const QString error = row->errorText();
    if (error.isEmpty())
        return QStringLiteral(" : <b>OK</b>");
    // The text may carry a server's own words: shown, never read as markup.
    return QStringLiteral(" : <font color=\"#ff0000\"><b>ERROR</b> - ") + error.toHtmlEscaped()
           + QStringLiteral("</font>");
}
