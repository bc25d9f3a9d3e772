// The project explorer's collapse commands and the overlay editor's changed-nodes switch.
#include <projectexplorer/DTSEditDialog.h>
#include <projectexplorer/ProjectWindow.h>

#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/ProjectItem.h>

#include <gtest/gtest.h>

namespace {
// Lists the labels of open rows in top-to-bottom order. Because itemBelow() steps through
// displayed rows, an item still open beneath a closed parent is not reported.
QStringList openRows(Q3ListView *view)
{
    QStringList open;
    for (Q3ListViewItem *i = view->firstChild(); i; i = i->itemBelow())
        if (i->isOpen())
            open << i->text(0);
    return open;
}
} // namespace

TEST(ProjectExplorerLists, EachCollapseCommandShowsItsLevelAndNothingBelow)
{
    ProjectWindow explorer(nullptr);
    CorvelListView *view = explorer.listView();
    view->addColumn("Name");
    view->setSorting(-1);
    // A single chain gives each level one row, so an expected list reads as a path from the
    // solution down. Parents own their items, hence no deletes.
    auto *solution = new ProjectItem(view, nullptr, ProjectItem::Solution, "solution");
    auto *project = new ProjectItem(solution, nullptr, ProjectItem::Project, "blinky");
    auto *src = new ProjectItem(project, nullptr, ProjectItem::Folder, "src");
    auto *drivers = new ProjectItem(src, nullptr, ProjectItem::Folder, "drivers");
    auto *board = new ProjectItem(drivers, nullptr, ProjectItem::Folder, "board");
    auto *file = new ProjectItem(board, nullptr, ProjectItem::File, "led.c");
    new ProjectItem(file, nullptr, ProjectItem::Property, "option");
    // Opened beforehand so that collapseToFiles has something to close: led.c is displayed once
    // board is open, and would appear in the result if it stayed open.
    view->setOpen(file, true);

    const struct {
        void (ProjectWindow::*command)();
        QStringList open;
    } cases[] = {
        {&ProjectWindow::collapseToFiles, {"solution", "blinky", "src", "drivers", "board"}},
        {&ProjectWindow::collapseToFolders, {"solution", "blinky", "src", "drivers"}},
        {&ProjectWindow::collapseToProjects, {"solution"}},
        {&ProjectWindow::collapseToSolutions, {}},
    };
    // The tree is not reset between cases, so each command starts from the state the previous one
    // left. The deepest level comes first, and each later case must close more rows.
    for (const auto &c : cases) {
        (explorer.*c.command)();
        EXPECT_EQ(openRows(view), c.open);
        EXPECT_EQ(view->currentItem(), solution);
    }
}

TEST(ProjectExplorerLists, OverlayEditorOpensTheChangedNodesOrOnlyTheRoot)
{
    DTSEditDialog dialog(nullptr, QString(), QString());
    CorvelListView *view = dialog.listView();
    auto *root = new CorvelListViewItem(view, nullptr, "/");
    auto *soc = new CorvelListViewItem(root, nullptr, "soc");
    auto *uart = new CorvelListViewItem(soc, nullptr, "uart@4000");
    new CorvelListViewItem(uart, nullptr, "pinctrl");
    auto *aliases = new CorvelListViewItem(view, root, "aliases");
    new CorvelListViewItem(aliases, nullptr, "serial0");
    view->setOpen(aliases, true);
    // Bold marks the node as changed. With 2, the node and its ancestors must open, while aliases,
    // opened above but holding nothing bold, must close.
    uart->setBold(true);
    dialog.showOverlayedChanged(2);
    EXPECT_EQ(openRows(view), QStringList({"/", "soc", "uart@4000"}));
    // soc is still displayed under the open root, so its absence from the list shows it was
    // closed.
    dialog.showOverlayedChanged(0);
    EXPECT_EQ(openRows(view), QStringList({"/"}));
}
