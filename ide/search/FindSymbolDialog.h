#pragma once
// The pop-up that finds a symbol by name: a search box over the symbol tree, whose navigation
// keys typed in the search box move through the tree; every opening starts empty.
#include <editor/lsp/ClientInterface.h>

#include <QFrame>

#include <cstdint>

class SearchBox;
class SymbolTreeWidget;

class FindSymbolDialog : public QFrame, public LanguageServer::ClientInterface
{
    Q_OBJECT

public:
    explicit FindSymbolDialog(QWidget *parent);

    SearchBox *searchBox() const { return search; }
    SymbolTreeWidget *symbolTree() const { return tree; }
    // Hiding also empties the search text and the tree.
    void setVisible(bool visible) override;
    // Typing a text into the search box starts the query.
    void setSearchText(const QString &text);

public slots:
    void refreshed(uint32_t symbols, uint32_t items);
    void scopeChanged();
    void styleChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The tree's scope and grouping from the dialog's settings.
    void applyScope();
    void applyGrouping();
    // The symbol the search text names best: the current row, else a prefix match, else the
    // first containing match, else the first symbol.
    void chooseCurrentSymbol(int &rowHeight);

    SearchBox *search;
    SymbolTreeWidget *tree;
};
