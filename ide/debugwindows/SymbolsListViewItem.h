#pragma once
// A row of the symbols window: a symbol with its field texts, or a group row (by section, source
// file or type) holding the Code, Data and Const totals of its symbols.
#include <gui/lists/CorvelTreeWidgetItem.h>

#include <settings/ObjectFileInformation.h>


class SymbolsListViewItem : public CorvelTreeWidgetItem
{
public:
    // The field kinds in column order: Value, Range, Size, Section, Type, Frame Size, Code, Data, Const.
    enum Field { Value, Range, Size, Section, Type, FrameSize, Code, Data, Const, FieldCount };

    // A group row, inserted into the tree by the window.
    explicit SymbolsListViewItem(const QString &name);
    // A symbol row; the symbol belongs to the object-file reader the window holds. Without a
    // parent the window inserts the row at the top level.
    explicit SymbolsListViewItem(SymbolInformation *symbol);
    SymbolsListViewItem(QTreeWidgetItem *parent, SymbolInformation *symbol);

    SymbolInformation *symbol() const { return info; }
    // An ELF symbol answers from where it is stored; otherwise functions count as code, data
    // objects of a ".rodata" section as const and other data objects as data.
    static bool isCode(const SymbolInformation &symbol);
    static bool isConst(const SymbolInformation &symbol);
    static bool isData(const SymbolInformation &symbol);

    void fillFromSymbol();
    QString fieldText(int kind) const;
    // Writes the Code, Data and Const texts into their shown columns.
    void showSizes();
    bool operator<(const QTreeWidgetItem &other) const override;

    uint32_t code = 0, data = 0, constant = 0;

private:
    SymbolInformation *info = nullptr;
};
