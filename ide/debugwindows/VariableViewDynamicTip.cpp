/*
 * Builds the rich-text tip for the row under the mouse. maybeTip() finds that row and hands it to
 * tipText(), which joins table rows for the value with those for address, size and type and frames
 * them with the expression. An empty string means that no tip appears.
 */
#include "VariableViewDynamicTip.h"

#include "DataTipText.h"
#include "VariableView.h"
#include "VariableViewItem.h"

#include <QWidget>

namespace {
// Unescaped angle brackets, as in a template type, would be read as tags by the rich-text tip.
QString escapedAngles(QString text)
{
    return text.replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}
} // namespace

QString VariableViewDynamicTip::tipText(const VariableViewItem *row)
{
    if (!anyExtendedTooltipMode())
        return {};
    // A row that has not been evaluated or holds no integer gets no value rows, but may still show
    // its details.
    const QString values = row->state == VariableViewItem::NotEvaluated || !row->value.isInteger()
                               ? QString()
                               : extendedValueRows(row->value);
    QString details;
    if (!row->expression.isEmpty()) {
        const QString address = row->text(VariableView::AddressColumn);
        if (!address.isEmpty())
            details += VariableView::tooltipRow(QStringLiteral("Address:&nbsp;"), escapedAngles(address));
        if (row->byteSize != 0)
            details += VariableView::tooltipRow(QStringLiteral("Size:&nbsp;"), QString::number(row->byteSize));
        if (!row->typeText.isEmpty())
            details += VariableView::tooltipRow(QStringLiteral("Type:&nbsp;"), escapedAngles(row->typeText));
    }
    if (values.isEmpty() && details.isEmpty())
        return {};
    const QString spacer = !values.isEmpty() && !details.isEmpty() ? QStringLiteral("<tr><td/><td/></tr>") : QString();
    return dataTipFrame(row->expression, values + spacer + details);
}

void VariableViewDynamicTip::maybeTip(const QPoint &pos)
{
    // The tip is attached to the viewport, whose parent is the view.
    auto *view = qobject_cast<VariableView *>(widget()->parentWidget());
    if (!view)
        return;
    Q3ListViewItem *item = view->itemAt(pos);
    if (!item || item->rtti() != VariableViewItem::Rtti)
        return;
    const QString text = tipText(static_cast<VariableViewItem *>(item));
    if (!text.isEmpty())
        tip(view->itemRect(item), text);
}
