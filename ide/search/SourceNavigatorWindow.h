#pragma once
// The "Source Navigator" dock window: a search box and the symbol commands in its tool strip
// over the symbol tree, whose scope and grouping follow the navigator's settings.
#include <editor/lsp/ClientInterface.h>
#include <gui/shell/CorvelDockWindow.h>

#include <cstdint>

class QTreeWidgetItem;
class SearchBox;
class SymbolTreeWidget;

class SourceNavigatorWindow : public CorvelDockWindow, public LanguageServer::ClientInterface
{
    Q_OBJECT

public:
    SourceNavigatorWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                          const char *name, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &perspective) override;

    SymbolTreeWidget *symbolTree() const { return tree; }
    // The tree's scope and grouping from the navigator's settings.
    void applyScope();
    void applyGrouping();
    SearchBox *navigatorSearchBox() const { return searchBox; }
    CorvelAction *goToDefinitionAction() const { return goToDefinition; }
    CorvelAction *goToDeclarationAction() const { return goToDeclaration; }
    CorvelAction *findReferencesAction() const { return findReferences; }
    CorvelAction *refreshAction() const { return refreshCommand; }

public slots:
    void clear();
    // The symbol commands apply to symbol rows only.
    void currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void refreshed(uint32_t symbols, uint32_t items);
    void scopeChanged();
    void styleChanged();

private:
    SymbolTreeWidget *tree;
    CorvelAction *goToDefinition;
    CorvelAction *goToDeclaration;
    CorvelAction *findReferences;
    CorvelAction *refreshCommand;
    SearchBox *searchBox;
};
