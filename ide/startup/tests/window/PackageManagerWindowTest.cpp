// The package manager as a user opens it from Tools › Packages in the assembled IDE: the search box
// takes the keys, companies head their packages with logos and collapse from their context menu to a
// count that opens them again, the refresh button reads the lists
// again, the panel is the IDE's web view, the display options filter from the tool strip's menu, a
// filter that hides every row says so, and the summary shows its whole footer; a package installs,
// updates and goes again through the Tools › Packages commands.
#include "AssembledIdeFixture.h"

#include <web/CorvelWebWidget.h>

#include <gui/actions/DropdownAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageManagerCompanyLogoListViewItem.h>
#include <gui/packages/PackageManagerCompanyLogoWidget.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageManagerPackagesWidget.h>
#include <gui/packages/PackageManagerSummaryWidget.h>
#include <gui/packages/PackageListDocument.h>
#include <gui/packages/PackageManagerTreeWidget.h>
#include <gui/packages/PackageSystem.h>

#include <QContextMenuEvent>
#include <QDomDocument>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWebFrame>
#include <WindowScreenshot.h>

namespace {

// Works on a real PackageSystem that is pointed at a temporary folder, so no test depends on a
// network list or on packages the user has installed. SetUp publishes a small list from a local
// source folder; a test may write archives and a new list there and refresh. The helpers drive the
// manager with clicks and keys and then read back the rendered panels or the installed files.
// PackageSystem is one shared instance, so whatever SetUp changes in it TearDown has to undo.
struct PackageManagerWindow : AssembledIdeTest {
    // Holds both ends: source/ contains the offered list and archives, and an installed package
    // lands directly under the root, for example Kit/Kit.h. The folder is deleted with the
    // fixture, after TearDown has pointed PackageSystem elsewhere.
    QTemporaryDir packages;

    void SetUp() override
    {
        AssembledIdeTest::SetUp();
        assemble();
        QDir().mkpath(packages.filePath("packages"));
        QDir().mkpath(packages.filePath("source"));
        PackageSystem::instance().changePackagesDirectory(packages.path(), false);
        // Two packages of one company and one of none, offered by a list in a local folder.
        QDomDocument list;
        // Lone has no company_name on purpose, which gives the tree a group besides Acme. These
        // entries carry no path to an archive; a test that installs must write its own list.
        ASSERT_TRUE(list.setContent(QByteArray(
            "<list><pkgtool name=\"Kit\" title=\"Acme Kit\" company_name=\"Acme\" description=\"The Acme evaluation kit.\">"
            "<vers><ver name=\"1.2\"/><ver name=\"1.0\"/></vers></pkgtool>"
            "<pkgtool name=\"Zed\" title=\"Acme Zed\" company_name=\"Acme\" type=\"library\"><vers><ver name=\"2.0\"/>"
            "</vers></pkgtool><pkgtool name=\"Lone\" title=\"Lone Lib\" type=\"library\"><vers><ver name=\"1.0\"/></vers>"
            "</pkgtool></list>")));
        writePackageListDocument(list, packages.filePath("source/package.lst"), false);
        PackageSystem &system = PackageSystem::instance();
        // Repositories left in the shared instance would add their packages to the groups and
        // counts the tests compare exactly, so the local folder has to be the only one.
        system.clearRepositories();
        system.addRepositories({QUrl::fromLocalFile(packages.filePath("source")).toString() + "|local"});
        system.refreshPackageList();
    }
    // The repositories go first and the directory second, so that the closing refresh neither
    // reads the temporary source folder nor looks for installed packages in it.
    void TearDown() override
    {
        PackageSystem::instance().clearRepositories();
        PackageSystem::instance().changePackagesDirectory(QString(), false);
        PackageSystem::instance().refreshPackageList();
    }

    // Gives the text as the web view rendered it, not the HTML handed to it. A view of another
    // class gives an empty string, so a wait for some text fails instead of crashing.
    static QString panelText(HtmlBodyView *view)
    {
        auto *web = dynamic_cast<CorvelWebWidget *>(view);
        return web ? web->page()->mainFrame()->toPlainText() : QString();
    }

    // A package file in the source folder holding its description and one header; the list's entry for it.
    QByteArray archive(const char *name, const char *version, const char *dependencies)
    {
        // Its description names it as the list does: an installed package keeps its description's texts.
        const QString file = QString("%1-%2.pkg").arg(name, version);
        PackageArchive made;
        made.setVersion(2);
        // The file time grows with the version and is the same on every run: 1.0 gives 1600000100,
        // 1.2 gives 1600000120 and 2.0 gives 1600000200.
        const QDateTime time = QDateTime::fromSecsSinceEpoch(1600000000 + int(QByteArray(version).toDouble() * 100), Qt::UTC);
        made.addData(QByteArray("<package name=\"") + name + "\" title=\"Acme " + name + "\" company_name=\"Acme\" type=\"library\" "
                         + "version=\"" + version + "\" dependencies=\"" + dependencies + "\"/>",
                     time, 0644, QString(name) + "_package.xml", false);
        // The header's one line names package and version, for example "// Kit 1.2", so reading it
        // back after an install tells which version's files are on disk.
        made.addData(QByteArray("// ") + name + " " + version + "\n", time, 0644, QString("%1/%1.h").arg(name), false);
        made.save(packages.filePath("source/" + file), 1);
        // The path is the bare file name because the archive lies beside package.lst in the source
        // folder.
        return "<ver name=\"" + QByteArray(version) + "\" path=\"" + file.toUtf8() + "\" dependencies=\"" + dependencies
               + "\"/>";
    }
    // A missing or unreadable header gives an empty array, which differs from every expected text,
    // so comparing the result also checks that the file exists.
    QByteArray installedHeader(const char *name) const
    {
        QFile file(packages.filePath(QString("%1/%1.h").arg(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs the Tools › Packages command and works in the manager it opens, until that closes.
    void runCommand(const char *entry, const std::function<void(PackageManagerDialog *)> &work)
    {
        bool done = false;
        // Registered before the menu click, so that the handler is already waiting when the dialog
        // appears. It holds done and work by reference, which is sound only while this method has
        // not returned.
        closeWhenShown([&](QWidget *shown) {
            auto *dialog = qobject_cast<PackageManagerDialog *>(shown);
            // A failed ASSERT leaves only the lambda. Here done stays false and the wait below
            // reports it; a failed ASSERT inside work returns to the lambda, which still sets
            // done.
            ASSERT_TRUE(dialog) << entry;
            dialog->resize(760, 560);
            work(dialog);
            done = true;
        });
        clickMenuEntry(window.get(), {"Tools", "Packages", entry});
        QTRY_VERIFY(done);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    // A click in the package's Action column.
    static void clickAction(PackageManagerTreeWidget *tree, const QString &name)
    {
        QTreeWidgetItem *row = tree->findPackageItem(name);
        ASSERT_TRUE(row && !row->isHidden()) << name.toStdString();
        // Scrolling has to come before the point is computed, since visualItemRect gives the row's
        // place at the current scroll position.
        tree->scrollToItem(row);
        // The x comes from the header and the y from the row: a column that starts at 300 is
        // clicked at 308, just inside its left edge.
        const QPoint action(tree->header()->sectionViewportPosition(PackageManagerTreeWidget::ActionColumn) + 8,
                            tree->visualItemRect(row).center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, action);
    }
    // Goes on from the Summary page; the work runs there and the Finished page follows.
    static void runFromSummary(PackageManagerDialog *dialog, const char *screenshot)
    {
        int progressShots = 0;
        // Only reports with done above 0 count, and only the first takes a screenshot: reports of
        // 0, 1 and 2 leave progressShots at 2 with one picture. The lambda refers to locals, so it
        // must be disconnected before this method ends.
        const QMetaObject::Connection watch =
            QObject::connect(&PackageSystem::instance(), &PackageSystem::progress, [&](int, int done) {
                if (done > 0 && progressShots++ == 0)
                    saveWindowScreenshot(dialog, QString(screenshot) + "-progress");
            });
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        QObject::disconnect(watch);
        EXPECT_GT(progressShots, 0) << "the progress page advanced";
        // Checked without waiting: the whole run has to finish inside the click on Next. Only the
        // page's text is waited for, as the web view may render it later.
        ASSERT_EQ(dialog->currentPage(), dialog->finishedPage());
        QTRY_VERIFY(panelText(dialog->finishedPage()->listView()).contains("OK"));
        saveWindowScreenshot(dialog, QString(screenshot) + "-finished");
        EXPECT_FALSE(dialog->finishedPage()->html().contains("ERROR")) << dialog->finishedPage()->html().toStdString();
    }
};

// One dialog session walks through the whole page, so each step starts from the state the one
// before left: the Acme group is opened again and the filter reset before the search. It ends with
// Cancel on the summary, so nothing is installed.
TEST_F(PackageManagerWindow, ToolsPackagesOpensTheManagerOnItsPackagesPage)
{
    bool inspected = false;
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<PackageManagerDialog *>(shown);
        ASSERT_TRUE(dialog);
        // Set before the checks, so the wait at the end proves that the dialog opened, not that
        // every check was reached.
        inspected = true;
        dialog->resize(760, 560);
        // Lets the resize and layout take effect before any row or column position is used for a
        // click.
        QApplication::processEvents();
        PackageManagerPackagesWidget *page = dialog->packagesPage();
        PackageManagerTreeWidget *tree = page->packageTree();
        ASSERT_EQ(dialog->currentPage(), page);
        EXPECT_EQ(QApplication::focusWidget(), page->searchBox()->lineEdit()) << "typing searches at once";

        QStringList groups;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            auto *group = dynamic_cast<PackageManagerCompanyLogoListViewItem *>(tree->topLevelItem(i));
            ASSERT_TRUE(group && group->logoWidget());
            groups.append(group->groupName() + ":" + QString::number(group->childCount()));
        }
        // Lone falls under Generic, Kit and Zed under Acme. The order matters too: later steps
        // take Acme as top-level item 1 and Generic as item 0.
        EXPECT_EQ(groups, QStringList({"Generic:1", "Acme:2"}));

        // The refresh button reads the lists again and the rows come back.
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(tree->findPackageItem("Kit"));

        // The panel is the IDE's web view; it follows the selection.
        ASSERT_TRUE(dynamic_cast<CorvelWebWidget *>(page->informationPanel()));
        // Looked up only after the refresh, because reading the lists again may replace the rows
        // and leave an older pointer dangling.
        QTreeWidgetItem *kit = tree->findPackageItem("Kit");
        ASSERT_TRUE(kit);
        EXPECT_EQ(kit->text(PackageManagerTreeWidget::TitleColumn), "Kit") << "the company leaves the title";
        tree->scrollToItem(kit);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(kit).center());
        QTRY_VERIFY(panelText(page->informationPanel()).contains("The Acme evaluation kit."));
        EXPECT_TRUE(panelText(page->informationPanel()).contains("Latest Version"));
        saveWindowScreenshot(dialog, "select");

        // The company's context menu collapses it; its logo then counts the packages, and a click on
        // the count opens it again.
        auto *acme = static_cast<PackageManagerCompanyLogoListViewItem *>(tree->topLevelItem(1));
        const QPoint onAcme = tree->visualItemRect(acme).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, onAcme, tree->viewport()->mapToGlobal(onAcme));
        QApplication::sendEvent(tree->viewport(), &request);
        // The menu is expected to be open once sendEvent has returned, so it must be shown without
        // blocking; a menu run in its own event loop would hold the test here.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction *collapse = nullptr;
        for (QAction *entry : menu->actions())
            if (entry->text() == "Collapse Package Group")
                collapse = entry;
        ASSERT_TRUE(collapse);
        // Counts how often the entry fires, which tells a click that did nothing, or fired twice,
        // from a group that failed to collapse.
        QSignalSpy chosen(collapse, &QAction::triggered);
        menu->setActiveAction(collapse);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(collapse).center());
        EXPECT_EQ(chosen.count(), 1);
        EXPECT_FALSE(acme->isExpanded()) << "the row under the pointer, though closing the menu gave a row's combo the focus";
        QApplication::processEvents();
        const QRect badge = acme->logoWidget()->badgeRect();
        EXPECT_FALSE(badge.isNull());
        saveWindowScreenshot(dialog, "collapsed");
        QTest::mouseClick(acme->logoWidget(), Qt::LeftButton, {}, badge.center());
        EXPECT_TRUE(acme->isExpanded());

        // The display options drop down from the tool strip's button.
        QToolButton *options = page->displayOptions()->menuButtons().value(0);
        ASSERT_TRUE(options && options->isVisible());
        // Set up before the button is clicked, because a drop-down menu can hold that click until
        // it closes; the timer then fires while the menu is open and makes the choice. Action 2 is
        // Display Installed.
        QTimer::singleShot(100, [page] {
            QAction *installed = page->displayMenu()->actions().at(2);
            saveWindowScreenshot(page->displayMenu(), "display-options");
            page->displayMenu()->setActiveAction(installed);
            QTest::mouseClick(page->displayMenu(), Qt::LeftButton, {}, page->displayMenu()->actionGeometry(installed).center());
        });
        QTest::mouseClick(options, Qt::LeftButton);
        QTRY_VERIFY(page->displayMenu()->isHidden());
        EXPECT_TRUE(page->displayMenu()->actions().at(2)->isChecked()) << "Display Installed";
        EXPECT_FALSE(tree->hasVisiblePackageItems()) << "nothing is installed";
        EXPECT_EQ(tree->emptyMessage(), "No matches");
        QTRY_VERIFY(panelText(page->informationPanel()).contains("Total Packages"));
        saveWindowScreenshot(dialog, "no-matches");
        // Without this the Installed filter would still hide Zed and the search below would find
        // nothing.
        page->optionMenuSelected(PackageManagerPackagesWidget::DisplayAll);

        QTest::keyClicks(page->searchBox()->lineEdit(), "zed");
        QStringList shown;
        for (QTreeWidgetItem *row : tree->allPackageItems())
            if (!row->isHidden())
                shown.append(PackageManagerTreeWidget::packageOf(row)->name);
        EXPECT_EQ(shown, QStringList{"Zed"});
        // Item 0 is Generic, whose only package, Lone, does not match "zed".
        EXPECT_TRUE(tree->topLevelItem(0)->isHidden()) << "the company of no shown package goes";

        // A click in the Action column marks the package.
        QTreeWidgetItem *zed = tree->findPackageItem("Zed");
        const QPoint action(tree->header()->sectionViewportPosition(PackageManagerTreeWidget::ActionColumn) + 8,
                            tree->visualItemRect(zed).center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, action);
        EXPECT_EQ(zed->text(PackageManagerTreeWidget::ActionColumn), "Install");
        ASSERT_TRUE(dialog->nextButton()->isEnabled());
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        ASSERT_EQ(dialog->currentPage(), dialog->summaryPage());
        ASSERT_TRUE(dynamic_cast<CorvelWebWidget *>(dialog->summaryPage()->listView()));
        // The summary uses the full title with the version, unlike the tree, where the company is
        // cut from the title.
        QTRY_VERIFY(panelText(dialog->summaryPage()->listView()).contains("Acme Zed 2.0"));
        const QLabel *footer = nullptr;
        for (const QLabel *label : dialog->summaryPage()->findChildren<QLabel *>())
            if (label->text() == dialog->summaryPage()->footer())
                footer = label;
        ASSERT_TRUE(footer);
        // The label must be at least as tall as its text needs when wrapped at the current width,
        // otherwise the last lines would be cut off.
        EXPECT_GE(footer->height(), footer->heightForWidth(footer->width()));
        saveWindowScreenshot(dialog, "summary");
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    clickMenuEntry(window.get(), {"Tools", "Packages", "Manage Packages"});
    QTRY_VERIFY(inspected);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// Kit 1.0 is installed; Zed needs Kit, and Kit 1.2 is offered: Zed installs, Kit updates, Zed goes.
TEST_F(PackageManagerWindow, APackageInstallsUpdatesAndIsRemovedThroughToolsPackages)
{
    PackageSystem &system = PackageSystem::instance();
    QDomDocument list;
    // Each archive() call writes its file into the source folder and returns the matching list
    // entry, so building this text also creates the three packages.
    ASSERT_TRUE(list.setContent("<list><pkgtool name=\"Kit\" title=\"Acme Kit\" company_name=\"Acme\"><vers>"
                                + archive("Kit", "1.2", "") + archive("Kit", "1.0", "")
                                + "</vers></pkgtool><pkgtool name=\"Zed\" title=\"Acme Zed\" company_name=\"Acme\" "
                                  "type=\"library\"><vers>"
                                + archive("Zed", "2.0", "Kit") + "</vers></pkgtool></list>"));
    writePackageListDocument(list, packages.filePath("source/package.lst"), false);
    QString name;
    // Installed straight from its file, not through the list, which would offer 1.2 as well. That
    // leaves Kit one version behind, as the update step needs.
    ASSERT_TRUE(system.installPackageFile(packages.filePath("source/Kit-1.0.pkg"), name, false, false, true, true, nullptr));
    system.refreshPackageList();

    runCommand("Manage Packages", [this](PackageManagerDialog *dialog) {
        QTest::keyClicks(dialog->packagesPage()->searchBox()->lineEdit(), "zed");
        clickAction(dialog->packageList(), "Zed");
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        ASSERT_EQ(dialog->currentPage(), dialog->summaryPage());
        // Zed's dependency names Kit without a version, so the summary lists Zed alone and Kit is
        // not raised to 1.2 along the way.
        EXPECT_EQ(dialog->summaryPage()->html(), "<p>Install:<ul><li>Acme Zed 2.0</li></ul></p>")
            << "the installed Kit 1.0 meets the need";
        QTRY_VERIFY(panelText(dialog->summaryPage()->listView()).contains("Acme Zed 2.0"));
        saveWindowScreenshot(dialog, "install-summary");
        runFromSummary(dialog, "install");
    });
    EXPECT_EQ(installedHeader("Zed"), "// Zed 2.0\n");
    // Kit's file must be untouched by Zed's install; the update command below relies on finding it
    // still at 1.0.
    EXPECT_EQ(installedHeader("Kit"), "// Kit 1.0\n");

    runCommand("Update Packages", [this](PackageManagerDialog *dialog) {
        ASSERT_EQ(dialog->currentPage(), dialog->summaryPage()) << "every update is marked at once";
        EXPECT_EQ(dialog->summaryPage()->html(), "<p>Download and update:<ul><li>Acme Kit 1.2</li></ul></p>");
        QTRY_VERIFY(panelText(dialog->summaryPage()->listView()).contains("Acme Kit 1.2"));
        saveWindowScreenshot(dialog, "update-summary");
        runFromSummary(dialog, "update");
    });
    EXPECT_EQ(installedHeader("Kit"), "// Kit 1.2\n");
    // The header shows what is on disk and this what PackageSystem has recorded; an update has to
    // change both.
    EXPECT_EQ(versionText(system.findPackage("Kit")->installedVersion()), "1.2");

    runCommand("Remove Packages", [this](PackageManagerDialog *dialog) {
        EXPECT_EQ(dialog->actionMode(), PackageManagerDialog::Remove);
        clickAction(dialog->packageList(), "Zed");
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->summaryPage()->html(), "<p>Remove:<ul><li>Acme Zed 2.0</li></ul></p>");
        runFromSummary(dialog, "remove");
    });
    EXPECT_FALSE(QFileInfo::exists(packages.filePath("Zed/Zed.h")));
    // The source list still offers Zed, so findPackage is expected to return an entry, now marked
    // as not installed.
    EXPECT_FALSE(system.findPackage("Zed")->isInstalled());
    EXPECT_EQ(installedHeader("Kit"), "// Kit 1.2\n") << "what Zed needed stays";
}

} // namespace
