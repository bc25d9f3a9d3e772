#pragma once
// Rows of the symbol tree: a caption row over a group of symbols, and a symbol row.
#include <gui/lists/CorvelTreeWidgetItem.h>

class SymbolTreeItem : public CorvelTreeWidgetItem
{
public:
    using CorvelTreeWidgetItem::CorvelTreeWidgetItem;

    // The row's text within its key.
    virtual QString keyText() const { return text(0); }
};

class SymbolTreeSymbolItem : public SymbolTreeItem
{
public:
    SymbolTreeSymbolItem(QTreeWidget *tree, const QString &name);
    SymbolTreeSymbolItem(QTreeWidgetItem *parent, const QString &name);

    const QString &name() const { return symbolName; }
    QString keyText() const override { return symbolName; }

private:
    QString symbolName;
};
