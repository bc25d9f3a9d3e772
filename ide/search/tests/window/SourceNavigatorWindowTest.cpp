// The source navigator: its commands follow the row the tree makes current, its badge counts the
// symbols, and its settings apply to the tree at once.
#include "NavigationWindowFixture.h"

#include <search/SourceNavigatorWindow.h>
#include <search/SymbolTreeItem.h>
#include <search/SymbolTreeWidget.h>

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

namespace {

// Exercises the source navigator without a language server: rows are built by hand and the tree's
// refreshed signal is emitted directly, so the state of the commands and the badge depends on
// nothing else. The tree's two switches are then set against their stored settings on purpose,
// which shows which of them a given change reads again.
TEST_F(NavigationWindowTest, SourceNavigatorCommandsFollowTheCurrentRowAndTheTreeItsSettings)
{
    auto *navigator = new SourceNavigatorWindow("Source &Navigator", QIcon(), "SourceNavigatorWindow", window.get(),
                                                "$ide_source_navigator");
    SymbolTreeWidget *tree = navigator->symbolTree();
    EXPECT_EQ(navigator->navigatorSearchBox()->objectName(), "NavigatorSearchBox");
    EXPECT_EQ(navigator->defaultDockSite("Browse"), "*DockRightTop");
    EXPECT_EQ(navigator->defaultDockSite("Standard"), "DockRightMiddle");
    EXPECT_FALSE(tree->documentScope) << "the workspace by default";

    auto *group = new SymbolTreeItem(tree, QStringList{"Functions"});
    auto *symbol = new SymbolTreeSymbolItem(group, "main");
    new SymbolTreeSymbolItem(group, "helper");
    new SymbolTreeSymbolItem(tree, "count");
    const QList<CorvelAction *> commands = {navigator->goToDefinitionAction(), navigator->goToDeclarationAction(),
                                            navigator->findReferencesAction()};
    // No row is current yet, so the three symbol commands are off, while refreshing needs no row.
    for (CorvelAction *command : commands)
        EXPECT_FALSE(command->isEnabled());
    EXPECT_TRUE(navigator->refreshAction()->isEnabled());
    tree->setCurrentItem(symbol);
    for (CorvelAction *command : commands)
        EXPECT_TRUE(command->isEnabled());
    tree->setCurrentItem(group);
    for (CorvelAction *command : commands)
        EXPECT_FALSE(command->isEnabled()) << "a group header is no symbol";

    // The badge counts the symbols once there is a search text; the scope follows its setting.
    CorvelLineEdit *field = navigator->navigatorSearchBox()->lineEdit();
    field->setText("ma");
    EXPECT_EQ(tree->currentQuery(), "ma");
    // The badge shows the first number, the symbols, and not the second: 3 and 4 give "3 symbols".
    emit tree->refreshed(3, 4);
    EXPECT_EQ(field->badgeText(), "3 symbols");
    emit tree->refreshed(0, 0);
    EXPECT_EQ(field->badgeText(), "No match");
    // Scope and grouping each follow their own setting.
    setSetting("Windows/Source Navigator/Group Symbols", "No");
    EXPECT_FALSE(tree->groupByKind);
    setSetting("Windows/Source Navigator/Group Symbols", "Yes");
    EXPECT_TRUE(tree->groupByKind);
    setSetting("Windows/Source Navigator/Scope", "Document");
    EXPECT_TRUE(tree->documentScope);
    // The stored setting is still "Yes", so if the scope change read the grouping as well, this
    // would turn true again.
    tree->groupByKind = false;
    setSetting("Windows/Source Navigator/Scope", "Workspace");
    EXPECT_FALSE(tree->documentScope);
    EXPECT_FALSE(tree->groupByKind) << "a scope change leaves the grouping alone";
    // The setting already holds "Yes", so it goes to "No" first to make writing "Yes" a real
    // change.
    setSetting("Windows/Source Navigator/Group Symbols", "No");
    setSetting("Windows/Source Navigator/Group Symbols", "Yes");
    EXPECT_TRUE(tree->groupByKind) << "a grouping change reads the setting again";
    // The same check the other way round: the stored scope is "Workspace", and reading it again
    // would reset this to false.
    tree->documentScope = true;
    setSetting("Windows/Source Navigator/Group Symbols", "No");
    EXPECT_FALSE(tree->groupByKind);
    EXPECT_TRUE(tree->documentScope) << "a grouping change leaves the scope alone";
    tree->documentScope = false;

    // Clearing removes hand-made rows too, both the group with its children and the lone symbol.
    navigator->clear();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

} // namespace
