#include "SymbolTreeItem.h"

SymbolTreeSymbolItem::SymbolTreeSymbolItem(QTreeWidget *tree, const QString &name)
    : SymbolTreeItem(tree, QStringList{name}), symbolName(name)
{
}

SymbolTreeSymbolItem::SymbolTreeSymbolItem(QTreeWidgetItem *parent, const QString &name)
    : SymbolTreeItem(parent, QStringList{name}), symbolName(name)
{
}
