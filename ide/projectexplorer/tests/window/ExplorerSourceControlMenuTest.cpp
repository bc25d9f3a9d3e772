// The source-control entries of the explorer's context menu over a git working copy: in a
// "Source Control" submenu of the full menu, alone on the status column, and none without locks.
#include <sourcecontrol/tests/window/SourceControlWindowFixture.h>

#include <gui/actions/CorvelAction.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QMenu>

#include <memory>

namespace {

class ExplorerSourceControlMenuTest : public SourceControlWindowTest
{
protected:
    // The entries of the menu shown for the row on that column, with those of its "Source Control"
    // submenu after a "Source Control/" prefix.
    QStringList menuFor(ProjectElementItem *row, int column)
    {
        QStringList texts;
        closeWhenShown([&texts](QWidget *shown) {
            auto *menu = qobject_cast<QMenu *>(shown);
            ASSERT_NE(menu, nullptr);
            for (QAction *entry : menu->actions()) {
                if (entry->isSeparator() || entry->text().isEmpty())
                    continue;
                texts.append(entry->text());
                if (entry->menu() && entry->text() == "Source Control")
                    for (QAction *inner : entry->menu()->actions())
                        if (!inner->isSeparator() && !inner->text().isEmpty())
                            texts.append("Source Control/" + inner->text());
            }
        });
        explorer->listView()->setCurrentItem(row);
        explorer->contextMenuRequested(row, QPoint(10, 10), column);
        return texts;
    }
    static QString text(const char *action) { return registeredAction(action)->menuText(); }
};

} // namespace

TEST_F(ExplorerSourceControlMenuTest, FileRowsGetTheFileCommandsInASubmenuAndTheStatusColumnGetsThemAlone)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ASSERT_FALSE(fileRows("main.c").isEmpty());
    ProjectElementItem *main = fileRows("main.c").first();

    const QStringList full = menuFor(main, 0);
    EXPECT_TRUE(full.contains("Copy Full Path"));
    EXPECT_TRUE(full.contains("Source Control")) << full.join('|').toStdString();
    // Commit and update sit in the menu itself, the other file commands in the submenu.
    EXPECT_TRUE(full.contains(text("SourceControlCommit")));
    EXPECT_TRUE(full.contains(text("SourceControlUpdate")));
    for (const char *inSubmenu : {"SourceControlCompare", "SourceControlRevert", "SourceControlResolved",
                                  "SourceControlAdd", "SourceControlRemove"})
        EXPECT_TRUE(full.contains("Source Control/" + text(inSubmenu))) << inSubmenu;
    for (const QString &entry : full)
        EXPECT_FALSE(entry.contains(text("SourceControlLock"))) << "the provider has no locks";

    const QStringList status = menuFor(main, 3);
    EXPECT_FALSE(status.contains("Copy Full Path")) << status.join('|').toStdString();
    EXPECT_FALSE(status.contains("Source Control")) << "the entries are placed directly";
    for (const char *entry : {"SourceControlCompare", "SourceControlCommit", "SourceControlRevert"})
        EXPECT_TRUE(status.contains(text(entry))) << entry;

    // A project row gets the recursive commands.
    ProjectElementItem *project = dynamic_cast<ProjectElementItem *>(main->parent());
    ASSERT_NE(project, nullptr);
    const QStringList projectMenu = menuFor(project, 0);
    EXPECT_TRUE(projectMenu.contains(text("SourceControlCommitRecursive"))) << projectMenu.join('|').toStdString();
    EXPECT_TRUE(projectMenu.contains("Source Control/" + text("SourceControlRevertRecursive")));

    // Once the provider answered, the file's values end with its status, in the window's order.
    ASSERT_EQ(main->sourceControl.state, SourceControlItemState::Controlled);
    std::unique_ptr<PropertyValueList> values(main->properties("Common"));
    ASSERT_NE(values, nullptr);
    ASSERT_GE(values->size(), 13);
    QStringList captions, texts;
    for (int index = values->size() - 13; index < values->size(); ++index) {
        captions << values->at(index)->propertyClass()->shortDescription();
        texts << values->at(index)->propertyValue();
    }
    EXPECT_EQ(captions, QStringList({"Provider", "Status: Locked?", "Status: Modified?", "Status: Update Available?",
                                     "Status: In Conflict?", "Halvane Status", "Provider Status", "Revision: Local",
                                     "Revision: Remote", "Last Author", "Path: Repository", "Path: Working Copy",
                                     "Path: Relative"}));
    EXPECT_NE(texts.at(0), "None");
    EXPECT_EQ(texts.at(1), "No");
    EXPECT_EQ(texts.at(5), main->sourceControl.statusText);
    EXPECT_EQ(texts.at(11), main->filePathText());
    // Rows without a known status list the element's values alone.
    auto *projectRow = dynamic_cast<ProjectElementItem *>(main->parent());
    ASSERT_NE(projectRow, nullptr);
    std::unique_ptr<PropertyValueList> projectValues(projectRow->properties("Common"));
    ASSERT_NE(projectValues, nullptr);
    for (PropertyValue *each : *projectValues)
        EXPECT_NE(each->propertyClass()->group(), "(Source Control Status)");

    // Working out the commands for a row starts from commands without a menu suffix.
    auto *commit = qobject_cast<CorvelAction *>(registeredAction("SourceControlCommit"));
    ASSERT_NE(commit, nullptr);
    commit->setBadge("stale");
    explorer->updateSourceControlActions(main);
    EXPECT_TRUE(commit->badge().isEmpty());
    EXPECT_FALSE(commit->menuText().contains(QChar(0x21E5)));

    // Without a connection there is no source-control block.
    explorer->disconnectSourceControl();
    EXPECT_FALSE(menuFor(main, 0).contains("Source Control"));
}
