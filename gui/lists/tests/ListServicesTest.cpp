// The list operations of the IDE windows on a project tree and a device-tree overlay.
#include "ListTestSupport.h"

#include <gui/lists/ListServices.h>
#include <gui/lists/ProjectItem.h>

#include <memory>

namespace {
// Lists the open rows by their column 0 text, from top to bottom. itemBelow() follows the rows as
// displayed, so a row left open inside a closed parent doesn't appear.
QStringList openRows(Q3ListView &view)
{
    QStringList open;
    for (Q3ListViewItem *i = view.firstChild(); i; i = i->itemBelow())
        if (i->isOpen())
            open << i->text(0);
    return open;
}
} // namespace

TEST(ListServices, CollapseToFilesOpensTheFoldersAndNothingElse)
{
    CorvelListView view(nullptr, "explorer");
    view.addColumn("Name");
    view.setSorting(-1);
    auto *solution = new ProjectItem(&view, nullptr, ProjectItem::Solution, "solution");
    auto *project = new ProjectItem(solution, nullptr, ProjectItem::Project, "project");
    auto *a = new ProjectItem(project, nullptr, ProjectItem::Folder, "a");
    auto *b = new ProjectItem(a, nullptr, ProjectItem::Folder, "b");
    auto *c = new ProjectItem(b, nullptr, ProjectItem::Folder, "c");
    auto *file = new ProjectItem(c, nullptr, ProjectItem::File, "main.c");
    new ProjectItem(file, nullptr, ProjectItem::Property, "option");
    // Opened beforehand so that the call has something to close: main.c is visible in the result,
    // and would be listed if it were still open.
    view.setOpen(file, true);
    collapseToProjectKind(&view, ProjectItem::File);
    EXPECT_EQ(openRows(view), QStringList({"solution", "project", "a", "b", "c"}));
    EXPECT_EQ(view.currentItem(), solution);
    // The project row is visible but closed. What its folders do is not seen here, since
    // openRows() doesn't enter a closed row.
    collapseToProjectKind(&view, ProjectItem::Project);
    EXPECT_EQ(openRows(view), QStringList({"solution"}));
}

TEST(ListServices, OverlayChangesAndCheckBoxToggles)
{
    CorvelListView view(nullptr, "dts");
    view.addColumn("Node");
    view.setSorting(-1);
    auto *root = new CorvelListViewItem(&view, nullptr, "/");
    auto *soc = new CorvelListViewItem(root, nullptr, "soc");
    auto *uart = new CorvelListViewItem(soc, nullptr, "uart");
    new CorvelListViewItem(uart, nullptr, "pins");
    auto *other = new CorvelListViewItem(&view, root, "other");
    new CorvelListViewItem(other, nullptr, "leaf");
    uart->setBold(true);
    showBoldRows(&view, true);
    // The path down to the bold row is open and the bold row too, while "other", with nothing bold
    // below it, stays closed.
    EXPECT_EQ(openRows(view), QStringList({"/", "soc", "uart"}));
    showBoldRows(&view, false);
    EXPECT_EQ(openRows(view), QStringList({"/"}));

    toggleCheckBox(uart);
    EXPECT_FALSE(uart->isChecked()) << "a row without a check box is left alone";
    uart->setHasCheckBox(true);
    toggleCheckBox(uart);
    EXPECT_TRUE(uart->isChecked());

    showListMessage(&view, "No calls");
    EXPECT_EQ(view.overlayText(), "No calls");
    EXPECT_EQ(view.overlayStyle(), 3873);
    // -1 stands for no progress, so a plain message shows none.
    EXPECT_EQ(view.overlayProgress(), -1);
    // 0.25 is exact in binary, so the float can be compared with a double for equality. The call
    // also replaces the message's style with 0.
    showListProgress(&view, "Counting", 0.25f);
    EXPECT_EQ(view.overlayStyle(), 0);
    EXPECT_EQ(view.overlayProgress(), 0.25);
}
