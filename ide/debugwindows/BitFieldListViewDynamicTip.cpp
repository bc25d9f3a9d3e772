#include "BitFieldListViewDynamicTip.h"
#include <gui/lists/BitFieldListViewItemBase.h>
#include "DebuggerDisplaySettings.h"
#include "RegistersWindowListViewItem.h"

#include <base/core/TextTransforms.h>
#include <base/link/ExpressionValue.h>
#include <base/link/NumberText.h>

#include <QTreeWidget>

BitFieldListViewDynamicTip::BitFieldListViewDynamicTip(QTreeWidget *treeWidget)
    : QTx::ToolTip(treeWidget->viewport())
{
}

QString BitFieldListViewDynamicTip::tipText(QTreeWidgetItem *item)
{
    BitFieldListViewItemBase *row = registerRowBase(item);
    if (!row || !anyExtendedTipFormat())
        return QString();
    const QString name = item->text(0).toHtmlEscaped();
    QString place;
    if (!row->isRegisterRow())
        place = row->registerRow()->text(0).toHtmlEscaped() + bitRangeText(uint32_t(row->location), row->width);
    else if (!row->isRegisterNumber)
        place = QStringLiteral("0x") + QString::number(row->location, 16);
    QString values;
    if (row->valid) {
        const ExpressionValue value =
            row->isRegisterRow()
                ? (row->isFloat && row->width == 4 ? ExpressionValue::makeFloating(4, double(singleFromBits(uint32_t(row->value))))
                   : row->isFloat                  ? ExpressionValue::makeFloating(int(row->width), doubleFromBits(row->value))
                                                   : ExpressionValue::makeUnsigned(row->value, int(row->width)))
                : ExpressionValue::makeUnsigned(row->value, 0, int(row->width));
        const QString rows = extendedTipRows(value);
        if (!rows.isEmpty())
            values = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">") + rows +
                     QStringLiteral("</table>");
    }
    QString text;
    if (!row->description.isEmpty())
        text = QStringLiteral("<tr><td colspan=\"2\" width=\"100%\" align=\"left\"><p>") + QTx::escapeXMLMarkup(row->description) +
               QStringLiteral("</p></td></tr>");
    if (place.isEmpty() && values.isEmpty() && text.isEmpty())
        return QString();
    QString tip = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">");
    if (!place.isEmpty())
        tip += QStringLiteral("<tr><td width=\"50%\" align=\"left\">&nbsp;<b><u>%1</u></b></td>"
                              "<td width=\"50%\" align=\"right\"><b>%2</b>&nbsp;</td></tr>")
                   .arg(name, place);
    else
        tip += QStringLiteral("<tr><td colspan=\"2\" width=\"100%\" align=\"center\"><b><u>%1</u></b></td></tr>").arg(name);
    tip += QStringLiteral("<tr><td colspan=\"2\"></td></tr>");
    if (!values.isEmpty())
        tip += QStringLiteral("<tr><td colspan=\"2\" align=\"center\">") + values + QStringLiteral("</td></tr>");
    return tip + text + QStringLiteral("</table><p></p>");
}

void BitFieldListViewDynamicTip::maybeTip(const QPoint &position)
{
    // The tip lives on the viewport, whose parent is the tree.
    auto *tree = static_cast<QTreeWidget *>(widget()->parentWidget());
    QTreeWidgetItem *item = tree->itemAt(position);
    const QString text = tipText(item);
    if (!text.isEmpty())
        tip(tree->visualItemRect(item), text);
}
