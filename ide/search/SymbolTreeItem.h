#pragma once
// Rows of the symbol tree: a caption row over a group of symbols, and a symbol row read from a
// language server's document symbol or workspace symbol.
#include <editor/lsp/LanguageServerRange.h>
#include <gui/lists/CorvelTreeWidgetItem.h>

class Path;

class SymbolTreeItem : public CorvelTreeWidgetItem
{
public:
    using CorvelTreeWidgetItem::CorvelTreeWidgetItem;

    // The row's shown name: a group row's caption.
    virtual QString name() const { return text(0); }
    // The parent's qualified name, ".", and the row's name: a grouped row's starts with its caption.
    QString qualifiedName() const;
    // The icon of the symbol kind's group; none for kinds without one.
    void setKindIcon(int kind);
};

class SymbolTreeSymbolItem : public SymbolTreeItem
{
public:
    SymbolTreeSymbolItem(QTreeWidget *tree, const QString &name);
    SymbolTreeSymbolItem(QTreeWidgetItem *parent, const QString &name);

    QString name() const override { return symbolName; }
    QVariant data(int column, int role) const override;

    // Fills the row from a symbol and adds the rows of its children marked with the level.
    void readSymbol(int kind, const JSON::ObjectMap &symbol, int level);
    // The row's document: its own, else the current editor's.
    Path filePath() const;
    QString uri() const;

    QString symbolUri;
    LanguageServer::Range range;
    LanguageServer::Range selectionRange;
    QString detail;

private:
    QString symbolName;
};
