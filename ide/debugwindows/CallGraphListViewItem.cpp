/*
 * Shows a function as a call graph row and orders rows by the column the tree is sorted on.
 */
#include "CallGraphListViewItem.h"

#include <settings/ObjectFileInformation.h>

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

CallGraphListViewItem::CallGraphListViewItem(SymbolInformation *function, Icon icon) : symbol(function)
{
    setText(0, function->name());
    const QStyle::StandardPixmap pixmap = icon == Root ? QStyle::SP_MediaPlay
                                          : function->isLocal() ? QStyle::SP_FileIcon
                                                                : QStyle::SP_FileLinkIcon;
    // The style is available only with an application object, so without one the row has no icon.
    if (qApp)
        setIcon(0, QApplication::style()->standardIcon(pixmap));
}

bool CallGraphListViewItem::operator<(const QTreeWidgetItem &other) const
{
    const auto *row = dynamic_cast<const CallGraphListViewItem *>(&other);
    if (!row)
        return QTreeWidgetItem::operator<(other);
    // A row outside a tree compares as column 0.
    switch (treeWidget() ? treeWidget()->sortColumn() : 0) {
    case 1: return symbol->stackUsage() < row->symbol->stackUsage();
    case 2: return sumFrameSize < row->sumFrameSize;
    default:
        if (parent())
            return callSiteLine < row->callSiteLine;
        return symbol->name().toUpper() < row->symbol->name().toUpper();
    }
}
