/*
 * Connects a search box, four commands and two settings to one symbol tree, which does the
 * searching and the jumps itself. Typed text goes straight to the tree as its query, and Enter or
 * the Refresh command makes it refresh. In return the tree reports its current row, which decides
 * whether the symbol commands are enabled, and its match count, which is shown at the search box.
 * A changed setting is first read into the tree and then followed by a refresh.
 */
#include "SourceNavigatorWindow.h"
#include "SymbolTreeItem.h"
#include "SymbolTreeWidget.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/qtx/QTxWidgets.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QBoxLayout>

namespace {

// Each key is used twice: the tree reads its value through it, and the constructor watches the
// same setting for changes.
const char scopeKey[] = "Windows/Source Navigator/Scope";
const char groupKey[] = "Windows/Source Navigator/Group Symbols";

CorvelAction *makeAction(QObject *parent, const char *name, const char *text, const char *menuText,
                         const char *statusTip, const char *icon)
{
    // A missing icon gives an action with an empty icon, not a failure.
    const QIcon *image = iconPixmap(QLatin1String(icon));
    auto *action = new CorvelAction(QLatin1String(text), image ? *image : QIcon(), QLatin1String(menuText),
                                    QKeySequence(), parent, name);
    action->setStatusTip(QLatin1String(statusTip));
    return action;
}

} // namespace

SourceNavigatorWindow::SourceNavigatorWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                             QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags)
{
    goToDefinition = makeAction(this, "SymbolBrowserGoToDefinition", "Go To Definition", "Go To &Definition",
                                "Displays a symbol definition.", "ActionGoToDefinition");
    goToDeclaration = makeAction(this, "SymbolBrowserGoToDeclaration", "Go To Declaration", "Go To &Declaration",
                                 "Displays a symbol declaration.", "ActionGoToDeclaration");
    findReferences = makeAction(this, "SymbolBrowserFindReferences", "Find References", "Find &References",
                                "Find all references to a symbol in the solution", "EditFindReferences");
    refreshCommand = makeAction(this, "SourceBrowserRefresh", "Refresh", "&Refresh",
                                "Re-parses the project and synchronizes the source navigator display.", "Refresh");
    // No symbol is current yet. Refresh is left out because it does not depend on the current row.
    for (CorvelAction *action : {goToDefinition, goToDeclaration, findReferences})
        action->setEnabled(false);

    searchBox = new SearchBox(dockToolbar(), "NavigatorSearchBox", SearchBox::ClearButton);
    // Derived from the box's own font metrics, so the width follows the font.
    searchBox->setFixedWidth(int(QTx::averageCharacterWidth(searchBox->fontMetrics(), 30)));
    searchBox->setEscapeMode(SearchBox::EscapeClears);
    searchBox->setHintText(QStringLiteral("Search Symbols"));
    searchBox->lineEdit()->setHintShownWhileFocused(true);
    // Registration comes before populate(), so the box is already known by this name when the
    // strip is filled.
    GUIBuilder::registerObject(searchBox, QStringLiteral("NavigatorSearchBox"));
    GUIBuilder::populate(dockToolbar(), QStringLiteral("SourceBrowserStrip"));

    tree = new SymbolTreeWidget(this);
    // The tree gets its scope and grouping before any signal is connected. This window asks for no
    // refresh here, unlike in scopeChanged() and styleChanged().
    applyScope();
    applyGrouping();
    contentLayout()->addWidget(tree);
    // Focus given to the window or its tool strip lands in the tree, ready for the keyboard.
    setFocusProxy(tree);
    dockToolbar()->setFocusProxy(tree);

    // Each change of the text sets the query, while Enter refreshes even if the text is the same.
    connect(searchBox->lineEdit(), &QLineEdit::textChanged, tree, &SymbolTreeWidget::setQuery);
    connect(searchBox->lineEdit(), &QLineEdit::returnPressed, tree, &SymbolTreeWidget::refresh);
    connect(tree, &QTreeWidget::currentItemChanged, this, &SourceNavigatorWindow::currentItemChanged);
    connect(tree, &SymbolTreeWidget::refreshed, this, &SourceNavigatorWindow::refreshed);
    connect(goToDefinition, &Q3Action::activated, tree, &SymbolTreeWidget::goToDefinition);
    connect(goToDeclaration, &Q3Action::activated, tree, &SymbolTreeWidget::goToDeclaration);
    connect(findReferences, &Q3Action::activated, tree, &SymbolTreeWidget::findReferences);
    connect(refreshCommand, &Q3Action::activated, tree, &SymbolTreeWidget::refresh);
    // A setting that is not registered is simply not watched, and the window works on without
    // following it.
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(groupKey)))
        connect(value, &EnvironmentPropertyValue::changed, this, &SourceNavigatorWindow::styleChanged);
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(scopeKey)))
        connect(value, &EnvironmentPropertyValue::changed, this, &SourceNavigatorWindow::scopeChanged);
}

QString SourceNavigatorWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Browse") ? QStringLiteral("*DockRightTop") : QStringLiteral("DockRightMiddle");
}

void SourceNavigatorWindow::clear()
{
    tree->clear();
}

void SourceNavigatorWindow::currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    // The cast also gives null when there is no current row, as in an emptied tree, so the
    // commands are then disabled as they are for rows that are not symbols.
    const bool symbol = dynamic_cast<SymbolTreeSymbolItem *>(current) != nullptr;
    for (CorvelAction *action : {findReferences, goToDefinition, goToDeclaration})
        action->setEnabled(symbol);
}

void SourceNavigatorWindow::refreshed(uint32_t symbols, uint32_t)
{
    // Only the number of symbols is shown; the second count is ignored.
    SymbolTreeWidget::showMatchCount(searchBox, symbols);
}

void SourceNavigatorWindow::applyScope()
{
    tree->readScope(scopeKey, QStringLiteral("Workspace"));
}

void SourceNavigatorWindow::applyGrouping()
{
    tree->readGrouping(groupKey);
}

void SourceNavigatorWindow::scopeChanged()
{
    // The scope is read first, or the refresh would still work with the old one.
    applyScope();
    tree->refresh();
}

void SourceNavigatorWindow::styleChanged()
{
    // Connected to the "Group Symbols" setting; as with the scope, the new value must be in the
    // tree before it refreshes.
    applyGrouping();
    tree->refresh();
}
