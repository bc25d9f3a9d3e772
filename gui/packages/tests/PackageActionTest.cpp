/*
 * Drives the package tree as a user would and reads back which action each package ends up with.
 * The fixture writes descriptions of installed packages, offers an XML list, lets the system
 * choose versions and only then builds the tree. Tests mark rows through the tree's methods or by
 * mouse clicks, and compare the marks as one string. Where a step opens a question, an Answer
 * object made just beforehand presses the button and keeps the text.
 */
#include "PackageSystemFixture.h"

#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageManagerTreeWidget.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <ModalSteps.h>

namespace {

// App needs Lib, which needs Core; Tool needs Lib too. Kit, once installed, gives way to Kit2. Old is
// installed with an update offered; Loose is installed from a file the sources do not offer. X and Y
// need each other.
const QByteArray offered =
    "<list>"
    "<pkgtool name=\"App\" title=\"The App\"><vers><ver name=\"1.0\" dependencies=\"Lib\"/></vers></pkgtool>"
    "<pkgtool name=\"Tool\"><vers><ver name=\"1.0\" dependencies=\"Lib\"/></vers></pkgtool>"
    "<pkgtool name=\"Lib\" title=\"The Lib\"><vers><ver name=\"2.0\" dependencies=\"Core\"/>"
    "<ver name=\"1.0\" dependencies=\"Core\"/></vers></pkgtool>"
    "<pkgtool name=\"Core\" title=\"The Core\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"Kit\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"Kit2\"><vers><ver name=\"2.0\" uninstalls=\"Kit;Unknown\"/></vers></pkgtool>"
    "<pkgtool name=\"Old\"><vers><ver name=\"1.1\"/><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"X\"><vers><ver name=\"1.0\" dependencies=\"Y\"/></vers></pkgtool>"
    "<pkgtool name=\"Y\"><vers><ver name=\"1.0\" dependencies=\"X\"/></vers></pkgtool>"
    "</list>";

class PackageActions : public PackageSystemFixture
{
protected:
    // The order counts: the installed descriptions and the offered list have to be in place before
    // versions are selected, and the tree is built last, over the finished list.
    void SetUp() override
    {
        PackageSystemFixture::SetUp();
        for (const char *installed : {"<package name=\"Kit\" version=\"1.0\"/>", "<package name=\"Old\" version=\"1.0\"/>",
                                      "<package name=\"Loose\" version=\"1.0\"/>"})
            describeInstalled(installed);
        offer(offered);
        system.selectVersions(false);
        tree = std::make_unique<PackageManagerTreeWidget>(nullptr);
    }
    void TearDown() override
    {
        // The tree goes before the base fixture is taken down, the reverse of SetUp().
        tree.reset();
        PackageSystemFixture::TearDown();
    }

    QTreeWidgetItem *row(const char *name) { return tree->findPackageItem(name); }
    // Each package with an action and the action's name, in tree order.
    QString actions() const
    {
        // Sorted by name, so an expected string such as "App=Install Core=Install Lib=Install"
        // does not depend on the order in which packages were marked.
        QStringList names = tree->markedPackageNames(), all;
        names.sort();
        for (const QString &name : names)
            all.append(name + "=" + system.findPackage(name)->actionName());
        return all.join(' ');
    }
    // Installs the packages' descriptions and reads them, as after an installation.
    void install(const QStringList &descriptions)
    {
        for (const QString &description : descriptions)
            describeInstalled(description.toUtf8());
        // The new descriptions count only once the list is read again and versions are selected
        // anew; the tree's refresh then rebuilds the rows and drops the marks made so far.
        system.refreshPackageList();
        system.selectVersions(false);
        tree->refresh();
    }

    std::unique_ptr<PackageManagerTreeWidget> tree;
};

// Answers the next question with the button and keeps its text.
struct Answer {
    // The text is written through the caller's pointer when the box opens, so that string has to
    // outlive the object. done() closes the box with the button as its result.
    Answer(int button, QString *text)
        : steps({[button, text](QWidget *box) {
              *text = static_cast<CorvelMessageBox *>(box)->text();
              static_cast<QDialog *>(box)->done(button);
          }})
    {
    }
    ModalSteps steps;
};

TEST_F(PackageActions, InstallingMarksWhatIsNeededAndRemovesWhatTheVersionReplaces)
{
    QSignalSpy changed(tree.get(), &PackageManagerTreeWidget::actionsChanged);
    tree->installItems({row("App")});
    EXPECT_EQ(actions(), "App=Install Core=Install Lib=Install");
    EXPECT_EQ(row("Lib")->text(PackageManagerTreeWidget::ActionColumn), "Install");
    // One call reports once, although it marked three packages.
    EXPECT_EQ(changed.count(), 1);
    // Kit2's version uninstalls "Kit;Unknown": the installed Kit is marked for removal, and the
    // name that is no package is passed over.
    tree->installItems({row("Kit2"), row("Old")});
    EXPECT_EQ(actions(), "App=Install Core=Install Kit=Remove Kit2=Install Lib=Install") << "Old is installed";
    // All five are cancelled in one call with no Answer at hand, since no package that stays
    // marked needs one of them.
    tree->cancelItems({row("App"), row("Core"), row("Kit"), row("Kit2"), row("Lib")});
    EXPECT_TRUE(tree->hasNoActions());

    // A cycle ends, and installed packages that are needed stay as they are.
    tree->installItems({row("X")});
    // X needs Y and Y needs X; each is marked once and the walk stops.
    EXPECT_EQ(actions(), "X=Install Y=Install");
    install({"<package name=\"Core\" version=\"1.0\"/>"});
    EXPECT_TRUE(tree->hasNoActions()) << "a rebuild starts afresh";
    tree->installItems({row("Tool")});
    // Tool needs Lib and Lib needs Core, but Core is installed by now and gets no mark.
    EXPECT_EQ(actions(), "Lib=Install Tool=Install");
}

TEST_F(PackageActions, RemovingARequiredPackageAsksAndNoKeepsIt)
{
    install({"<package name=\"App\" title=\"The App\" version=\"1.0\" dependencies=\"Lib\"/>",
             "<package name=\"Lib\" title=\"The Lib\" version=\"1.0\" dependencies=\"Core\"/>",
             "<package name=\"Core\" title=\"The Core\" version=\"1.0\"/>"});
    QString asked;
    {
        // The answer lives in its own block, so it is gone before the next one is set up.
        Answer no(CorvelDialog::No, &asked);
        tree->removeItems({row("Core")});
    }
    // App is listed although it needs Core only through Lib: dependents are followed all the way
    // up.
    EXPECT_EQ(asked, "You are removing the package \"The Core\".\nThis package is required by the following installed "
                     "packages:\n\n  \"The App\"\n  \"The Lib\"\n\nDo you want to remove these packages as well?\n\n"
                     "Click Yes to remove the dependent packages or click No to cancel removal of package.");
    EXPECT_TRUE(tree->hasNoActions());
    {
        Answer yes(CorvelDialog::Yes, &asked);
        tree->removeItems({row("Core")});
    }
    EXPECT_EQ(actions(), "App=Remove Core=Remove Lib=Remove");

    // Keeping App's removal but cancelling Lib's asks whether what Lib needs is kept too.
    asked.clear();
    {
        // Yes gives up Core's removal together with Lib's. App stays marked, because nothing that
        // is kept needs it.
        Answer yes(CorvelDialog::Yes, &asked);
        tree->cancelItems({row("Lib")});
    }
    EXPECT_TRUE(asked.startsWith("You are cancelling the removal of the package \"The Lib\".\nThis package is dependent "
                                 "on the following packages you have marked for removal:\n\n  \"The Core\"\n"))
        << asked.toStdString();
    EXPECT_EQ(actions(), "App=Remove");
}

TEST_F(PackageActions, CancellingTheInstallOfANeededPackageAsks)
{
    tree->installItems({row("App")});
    QString asked;
    {
        Answer no(CorvelDialog::No, &asked);
        tree->cancelItems({row("Core")});
    }
    // Both packages that need Core are named, Lib directly and App through Lib.
    EXPECT_TRUE(asked.startsWith("You are cancelling the installation of the package \"The Core\".\nThis package is "
                                 "required by the following packages you have selected to install:\n\n  \"The App\"\n"
                                 "  \"The Lib\"\n"))
        << asked.toStdString();
    EXPECT_EQ(actions(), "App=Install Core=Install Lib=Install");
    {
        // Yes cancels the dependents too: App and Lib cannot be installed without Core.
        Answer yes(CorvelDialog::Yes, &asked);
        tree->cancelItems({row("Core")});
    }
    EXPECT_TRUE(tree->hasNoActions());
    // Cancelling an update never asks.
    tree->updateItems({row("Old")}, false);
    // No Answer is set up here, so a question would find nobody to close it.
    tree->cancelItems({row("Old")});
    EXPECT_TRUE(tree->hasNoActions());
}

// A click with the mouse in one of the row's cells.
void clickCell(PackageManagerTreeWidget &tree, QTreeWidgetItem *item, int column, bool twice = false)
{
    // The row is scrolled into view first, because the click goes to viewport coordinates. The
    // point is the middle of the cell: the column gives x and the row gives y.
    tree.scrollToItem(item);
    const QPoint at(tree.columnViewportPosition(column) + tree.columnWidth(column) / 2,
                    tree.visualItemRect(item).center().y());
    // A double click starts as a click.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
}

TEST_F(PackageActions, ClicksCycleThroughTheActionsThePackageAllows)
{
    // Wide enough for every column.
    tree->resize(1000, 400);
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    const struct {
        const char *name;
        int mode;
        const char *cycle;
    } cases[] = {
        {"Old", 0, "Update Remove Reinstall No Action"},
        {"Kit", 0, "Remove Reinstall No Action"},
        {"Loose", 0, "Remove No Action"},
        {"Core", 0, "Install No Action"},
        {"Loose", PackageSystemPackageInfo::Remove, "Remove No Action"},
        {"Loose", PackageSystemPackageInfo::Update, "No Action"},
        {"Old", PackageSystemPackageInfo::Update, "Update No Action"},
        {"Core", PackageSystemPackageInfo::Install, "Install No Action"},
    };
    // Every case starts from "No Action", because the cycle before it ran until that came round
    // again. Old goes through "Update", "Remove" and "Reinstall" first; Loose, which no source
    // offers, has only "Remove".
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mode));
        tree->setActionMode(c.mode);
        QStringList seen;
        // Clicks alternate, the action column on even counts and the status column on odd ones.
        // Six clicks at most, so a cycle that never returns to "No Action" ends in a failed
        // comparison and not in an endless loop.
        do {
            // The status and action columns both toggle.
            clickCell(*tree, row(c.name), seen.size() % 2 ? PackageManagerTreeWidget::StatusColumn
                                                           : PackageManagerTreeWidget::ActionColumn);
            seen.append(row(c.name)->text(PackageManagerTreeWidget::ActionColumn));
        } while (seen.last() != "No Action" && seen.size() < 6);
        EXPECT_EQ(seen.join(' '), c.cycle);
    }
    // Back to mode 0, in which Core may be installed by a click.
    tree->setActionMode(0);
    clickCell(*tree, row("Core"), PackageManagerTreeWidget::TitleColumn);
    EXPECT_TRUE(tree->hasNoActions()) << "only the status and action columns toggle on a single click";
    clickCell(*tree, row("Core"), PackageManagerTreeWidget::TypeColumn, true);
    EXPECT_EQ(row("Core")->text(PackageManagerTreeWidget::ActionColumn), "Install") << "a double click toggles in any column";
}

TEST_F(PackageActions, UpdatingMovesInstalledDependenciesToTheirNewestVersion)
{
    install({"<package name=\"Tool\" version=\"1.0\" dependencies=\"Lib\"/>",
             "<package name=\"Lib\" version=\"1.0\" dependencies=\"Core\"/>"});
    system.findPackage("Tool")->selectMatchingVersion(VersionNumber::parse("1.0"));
    tree->updateItems({row("Tool")}, true);
    // Lib moves from the installed 1.0 to the offered 2.0, and Core, needed by Lib and not
    // installed, comes along as an install.
    EXPECT_EQ(actions(), "Core=Install Lib=Update Tool=Update");
    EXPECT_EQ(versionText(system.findPackage("Lib")->selectedVersion()), "2.0");
}

TEST_F(PackageActions, APendingActionHoldsThroughEveryRebuild)
{
    // A name that is no package may be among the pending ones; it has no effect.
    tree->setPendingAction(PackageSystemPackageInfo::Install, {"Core", "Unknown"});
    tree->refresh();
    EXPECT_EQ(actions(), "Core=Install");
    // Cancelling clears the mark only until the next rebuild, which applies the pending action
    // again.
    tree->cancelItems({row("Core")});
    tree->refresh();
    EXPECT_EQ(actions(), "Core=Install");
}

TEST_F(PackageActions, TheDialogGoesOnOnlyWithSomethingToDo)
{
    PackageManagerDialog dialog(nullptr);
    // The dialog has a tree of its own; rows of the fixture's tree do not belong to it.
    PackageManagerTreeWidget *list = dialog.packageList();
    dialog.show();
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    list->installItems({list->findPackageItem("Core")});
    EXPECT_TRUE(dialog.nextButton()->isEnabled());
    list->cancelItems({list->findPackageItem("Core")});
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
}

} // namespace

namespace {

// The texts of the context menu the tree opens at the row.
QStringList contextMenu(PackageManagerTreeWidget &tree, QTreeWidgetItem *under)
{
    // A right click, as the user opens it.
    const QPoint at = tree.visualItemRect(under).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    // The event is handled before sendEvent() returns and the menu is still open afterwards, so it
    // can be read as the active popup. If no menu opened, the list stays empty.
    QApplication::sendEvent(tree.viewport(), &click);
    QStringList texts;
    QWidget *popup = QApplication::activePopupWidget();
    if (auto *menu = qobject_cast<QMenu *>(popup)) {
        for (QAction *action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + (action->icon().isNull() ? "" : " (icon)"));
        // Closed here, so that the next call does not find this menu still active.
        menu->close();
    }
    return texts;
}

TEST_F(PackageActions, TheContextMenuOffersWhatTheSelectionAllows)
{
    tree->resize(400, 400);
    tree->show();
    tree->clearSelection();
    for (const char *name : {"Old", "Core"})
        row(name)->setSelected(true);
    // NoUpdate makes Old the current row without touching the selection of Old and Core.
    tree->setCurrentItem(row("Old"), 0, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(contextMenu(*tree, row("Core")),
              QStringList({"&Install Selected Packages", "&Update Selected Packages", "&Remove Selected Packages",
                           "Re&install Selected Packages", "-", "Collapse All Package Groups",
                           "Expand All Package Groups", "-", "Copy Package &URL (icon)", "-", "Select &All Packages",
                           "Re&fresh Package List"}));
    EXPECT_EQ(tree->currentItem(), row("Core")) << "the copy acts on the row it was offered for";
    const QPoint at = tree->visualItemRect(row("Core")).center();
    // The menu is opened a second time by hand, because contextMenu() closes the one it reads and
    // an entry has to be triggered here.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction *entry : menu->actions())
        if (entry->text() == "Copy Package &URL")
            entry->trigger();
    menu->close();
    const PackageVersion *core = system.findPackage("Core")->availableEntry(PackageSystemPackageInfo::SelectedVersion);
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->url.isValid());
    EXPECT_EQ(QApplication::clipboard()->text(), core->url.toString());
    EXPECT_TRUE(row("Old")->isSelected()) << "the selection stays";
    // A package installed from a file keeps installing, updating and reinstalling out of the menu.
    row("Loose")->setSelected(true);
    // This gives Core an action, which is why the next menu has a cancel entry.
    tree->installSelected();
    EXPECT_EQ(contextMenu(*tree, row("Loose")),
              QStringList({"&Remove Selected Packages", "&Cancel Action for Selected Packages", "-",
                           "Collapse All Package Groups", "Expand All Package Groups", "-", "Select &All Packages",
                           "Re&fresh Package List"}));
}

} // namespace
