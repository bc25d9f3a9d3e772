/*
 * Drives the packages page through its widgets and compares the rows it shows, the HTML of its
 * information panel and the actions recorded on the packages. PackagesPage sets up one installed
 * package and one offered list, builds the page on them and refreshes its tree, so its tests start
 * from the same rows; the tests on the plain PackageSystemFixture bring their own packages and
 * build their pages themselves. Both work on the fixture's `system`, which the page reads and
 * changes. Where a test changes the installed packages after the page exists, it refreshes the
 * package list first and the tree second before it looks at the rows again.
 */
#include "PackageSystemFixture.h"

#include <gui/actions/DropdownAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/packages/PackageManagerCompanyLogoListViewItem.h>
#include <gui/packages/PackageManagerPackagesWidget.h>
#include <gui/packages/PackageManagerCompanyLogoWidget.h>
#include <gui/packages/PackageManagerTreeWidget.h>

#include <PaintCount.h>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <base/core/ProductInformation.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <WindowScreenshot.h>

namespace {

// Board needs Chip; Retired is deprecated and replaced by Board.
const QByteArray offered =
    "<list>"
    "<pkgtool name=\"Board\" title=\"Eval Board\" board_name=\"Eval\" keywords=\"evaluation\" description=\"An eval board\" replaces=\"Retired\" author=\"Acme &lt;Labs&gt;\">"
    "<vers><ver name=\"2.0\" dependencies=\"Chip\" date=\"2025-03-01T10:00:00\"><note>Faster start-up</note></ver>"
    "<ver name=\"1.0\" dependencies=\"Chip\"/></vers></pkgtool>"
    "<pkgtool name=\"Chip\" title=\"Chip Support\" type=\"cpu\" description=\"The chip\"><vers><ver name=\"1.0\"/>"
    "</vers></pkgtool>"
    "<pkgtool name=\"Lib\" title=\"Maths Library\" type=\"library\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"Retired\" title=\"Old Board\" deprecated=\"true\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "</list>";

// Starting point of these tests: Chip 1.0 is installed and is also the newest version offered,
// Board 2.0 and Lib 1.0 are not installed, and the deprecated Retired stays hidden until legacy
// packages are included. The default view is therefore "Board Chip Lib".
class PackagesPage : public PackageSystemFixture
{
protected:
    void SetUp() override
    {
        // Runs first because the calls below already use the inherited system.
        PackageSystemFixture::SetUp();
        describeInstalled("<package name=\"Chip\" title=\"Chip Support\" type=\"cpu\" version=\"1.0\"/>");
        offer(offered);
        system.selectVersions(false);
        // Built only now, when the installed package and the offered list are in place; the
        // pointer lets TearDown() decide when the page goes.
        page = std::make_unique<PackageManagerPackagesWidget>(nullptr);
        page->packageTree()->refresh();
    }
    void TearDown() override
    {
        // As a member, the page would otherwise live until the destructor, after the base class
        // has torn down the system the page works on.
        page.reset();
        PackageSystemFixture::TearDown();
    }
    // Gives the names of the rows not hidden, sorted so that a comparison does not depend on the
    // row order of the tree. With no row shown the result is an empty string.
    QString shown() const
    {
        QStringList names;
        for (QTreeWidgetItem *item : page->packageTree()->allPackageItems())
            if (!item->isHidden())
                names.append(PackageManagerTreeWidget::packageOf(item)->name);
        names.sort();
        return names.join(' ');
    }

    std::unique_ptr<PackageManagerPackagesWidget> page;
};

TEST_F(PackagesPage, TheSearchTextFiltersByWordsOrByANamedValue)
{
    // Gives Lib a pending installation, so that "Action:Install" below has exactly one row to
    // find.
    page->packageTree()->installItems({page->packageTree()->findPackageItem("Lib")});
    // Plain words must all match and ignore case: "board eval" and "EVALUATION" both leave Board.
    // A name before a colon limits the search to one property. A blank after the colon makes
    // "Status: Installed" find nothing although "status:inst" finds Chip, and the value of Depends
    // is case-sensitive, so "Chip" finds Board and "chip" does not.
    const struct {
        const char *text, *shown;
    } cases[] = {
        {"", "Board Chip Lib"},
        {"board eval", "Board"},
        {"EVALUATION", "Board"},
        {"status:inst", "Chip"},
        {"Status: Installed", ""},
        {"type:library", "Lib"},
        {"Action:Install", "Lib"},
        {"title:maths", "Lib"},
        {"Depends:Chip", "Board"},
        {"Depends:chip", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Each text replaces the one before it, and the rows are compared without running the
        // event loop, so the filter has to be applied within setText().
        page->searchBox()->lineEdit()->setText(c.text);
        EXPECT_EQ(shown(), c.shown);
    }
    page->searchBox()->lineEdit()->setText("type:library");
    // The loop ended on a text that shows no row, so the selection found here must have been made
    // by this last filter change.
    ASSERT_EQ(page->packageTree()->selectedPackageItems().size(), 1);
    EXPECT_EQ(PackageManagerTreeWidget::packageOf(page->packageTree()->selectedPackageItems().first())->name, "Lib")
        << "a filter that hides the selected row selects the first one shown";
    page->searchBox()->lineEdit()->clear();
    // A switch of its own beside the status entries: the first trigger adds Retired to the rows,
    // the second takes it away again.
    QAction *legacy = page->displayMenu()->findItem(PackageManagerPackagesWidget::IncludeLegacy);
    legacy->trigger();
    EXPECT_EQ(shown(), "Board Chip Lib Retired");
    EXPECT_TRUE(legacy->isChecked());
    legacy->trigger();
    EXPECT_EQ(shown(), "Board Chip Lib");
    EXPECT_FALSE(legacy->isChecked());
    page->optionMenuSelected(PackageSystemPackageInfo::InstalledStatus);
    EXPECT_EQ(shown(), "Chip");
    // Adds a second installed package beside Chip. No list offers Local, which is what separates
    // the two rows under the Reinstall mode below. The Installed filter chosen above still holds
    // after the rebuild, so Board and Lib stay out.
    describeInstalled("<package name=\"Local\" title=\"From A File\" type=\"library\" version=\"1.0\"/>");
    system.refreshPackageList();
    page->packageTree()->refresh();
    EXPECT_EQ(shown(), "Chip Local");
    // The action mode narrows the rows on top of the status filter; applyFilters() follows each
    // change of mode here before the rows are read.
    page->packageTree()->setActionMode(PackageSystemPackageInfo::Reinstall);
    page->packageTree()->applyFilters();
    EXPECT_EQ(shown(), "Chip") << "reinstalling needs a version a list offers";
    page->packageTree()->setActionMode(PackageSystemPackageInfo::Remove);
    page->packageTree()->applyFilters();
    EXPECT_EQ(shown(), "Chip Local");
    // Changing the action mode must leave the menu alone: the status entry chosen earlier is still
    // the one with the check mark.
    QStringList checked;
    for (QAction *item : page->displayMenu()->actions())
        if (item->isChecked())
            checked.append(item->text());
    EXPECT_EQ(checked, QStringList{"Display Installed"});
}

TEST_F(PackagesPage, ThePanelFollowsTheRowARebuildSelects)
{
    PackageManagerTreeWidget *tree = page->packageTree();
    // The tree allows several selected rows and setSelected() adds to them. Without clearing
    // first, the row selected at the start would stay selected and the panel would count packages
    // instead of describing Board.
    tree->clearSelection();
    tree->findPackageItem("Board")->setSelected(true);
    ASSERT_TRUE(page->informationHtml().contains("An eval board"));
    // A changed package list rebuilds the rows, and the first one shown is selected again.
    page->refresh();
    ASSERT_EQ(tree->selectedPackageItems().size(), 1);
    // Chip comes first by title, "Chip Support" before "Eval Board", although Board would come
    // first by name.
    EXPECT_EQ(PackageManagerTreeWidget::packageOf(tree->selectedPackageItems().first())->name, "Chip");
    EXPECT_FALSE(page->informationHtml().contains("An eval board")) << page->informationHtml().toStdString();
    EXPECT_TRUE(page->informationHtml().contains("<b>Installed Version</b></p></td><td>1.0</td></tr>\n"
                                                 "<tr><td><p><b>Latest Version</b></p></td><td>1.0</td></tr>\n"
                                                 "<tr><td><p><b>Author</b></p></td><td></td></tr>\n"))
        << "written also when a package names no author: " << page->informationHtml().toStdString();
}

TEST_F(PackagesPage, ThePanelDescribesOneSelectedPackageOrCountsThem)
{
    page->resize(640, 480);
    page->show();
    PackageManagerTreeWidget *tree = page->packageTree();
    // The body of a documentation page is expected as HTML right after the table, not escaped as a
    // release note is, and its title "Supported Targets" does not appear in the panel.
    system.findPackage("Board")->documentationPages = {{"Supported Targets", "<p>NF52832</p>"}};
    EXPECT_EQ(tree->selectedPackageItems().size(), 1) << "the rebuild selects the first shown row";
    tree->clearSelection();
    tree->findPackageItem("Board")->setSelected(true);
    // The whole text is compared, including what is left out. Board is not installed, so there is
    // no Installed Version row. The dependency Chip and the replaced Retired appear by title, the
    // latter with its version as "Old Board 1.0". The author reads "Acme <Labs>" once the list is
    // parsed and must be escaped again. Version 1.0 has no note, so only 2.0 has release notes,
    // with its time of day cut from the date.
    EXPECT_EQ(page->informationHtml(),
              "<table width=\"100%\"><thead><tr><td colspan=\"2\"><h3>Package Information</h3></td></tr></thead>"
              "<tr><td><p><b>Description</b></p></td><td>An eval board</td></tr>\n"
              "<tr><td><p><b>Latest Version</b></p></td><td>2.0</td></tr>\n"
              "<tr><td><p><b>Author</b></p></td><td>Acme &lt;Labs&gt;</td></tr>\n"
              "<tr><td><p><b>Required Additional Packages</b></p></td><td>Chip Support</td></tr>\n"
              "<tr><td><p><b>Replaces</b></p></td><td>Old Board 1.0</td></tr>\n</table><p>NF52832</p>"
              "<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td colspan=\"2\"><h3>Release Notes</h3>"
              "</td></tr><tr bgcolor=\"#dedede\"><td><h4>2.0</h4></td><td align=\"right\"><i>(2025-03-01)</i></td></tr><tr><td></td>"
              "<td>Faster start-up</td></tr></table>")
        << page->informationHtml().toStdString();
    saveWindowScreenshot(page.get(), "one");
    // Selected without clearing, so Board stays selected and the panel changes to counting: two
    // selected, one of them installed, and no update because Chip 1.0 is already the newest. Only
    // the end of the text is compared.
    tree->findPackageItem("Chip")->setSelected(true);
    EXPECT_TRUE(page->informationHtml().endsWith(
        "<tr><td><p><b>Total Selected Packages</b></p></td><td>2</td></tr>\n"
        "<tr><td><p><b>Total Selected Packages Installed</b></p></td><td>1</td></tr>\n"
        "<tr><td><p><b>Total Selected Packages With Updates Available</b></p></td><td>0</td></tr>\n</table>"))
        << page->informationHtml().toStdString();
    saveWindowScreenshot(page.get(), "two");

    // A list's note lines are shown as text.
    system.findPackage("Lib")->addVersion(VersionNumber::parse("1.1"), {}, {}, {}, {}, {}, {"a <b>bold</b> claim"},
                                          QUrl(), QString(), QDateTime());
    // Board and Chip are still selected from the counting part; a single row is needed to get
    // release notes again.
    tree->clearSelection();
    tree->findPackageItem("Lib")->setSelected(true);
    EXPECT_TRUE(page->informationHtml().contains("<td>a &lt;b&gt;bold&lt;/b&gt; claim</td>"))
        << page->informationHtml().toStdString();
}

TEST_F(PackagesPage, TheToolBarSearchesRefreshesAndOffersTheDisplayOptions)
{
    WidgetStrip *strip = page->toolBar();
    EXPECT_EQ(strip->objectName(), "package-manager-toolbar");
    EXPECT_EQ(page->searchBox()->parentWidget(), strip);
    EXPECT_EQ(page->searchBox()->width(), 220);
    EXPECT_EQ(page->searchBox()->lineEdit()->hintText(), "Search Packages");
    EXPECT_TRUE(page->searchBox()->lineEdit()->isHintShownWhileFocused());
    EXPECT_EQ(page->refreshButton()->toolTip(), "Refresh Package List");
    EXPECT_TRUE(page->refreshButton()->autoRaise());
    // The button belongs to the action and the menu to the page; the checks that follow tie them
    // together and place the button in the same strip as the search box.
    ASSERT_EQ(page->displayOptions()->menuButtons().size(), 1);
    QToolButton *options = page->displayOptions()->menuButtons().first();
    EXPECT_EQ(options->parentWidget(), strip);
    EXPECT_EQ(options->menu(), page->displayMenu());
    EXPECT_EQ(page->displayOptions()->text(), "Display Options");
    EXPECT_EQ(options->toolTip(), "Display Options");
    // Writes the menu as one line, with "-" for a separator and "*" after a checked entry. The
    // order matters elsewhere too: the display option test picks entries by their position.
    QStringList entries;
    for (QAction *entry : page->displayMenu()->actions())
        entries.append(entry->isSeparator() ? "-" : entry->text() + (entry->isChecked() ? "*" : ""));
    EXPECT_EQ(entries.join(", "), "Display All*, Display Not Installed, Display Installed, Display Updates, -, "
                                  "Include Legacy Packages");

    page->resize(640, 480);
    page->show();
    // show() returns before the window is on screen, and QApplication::focusWidget() is null while
    // no window of the application is active, so the focus is only looked at after the wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    EXPECT_EQ(QApplication::focusWidget(), page->searchBox()->lineEdit()) << "the first show gives the search box the keys";
    page->packageTree()->setFocus();
    page->hide();
    page->show();
    // Asks the page and not the application, because a widget remembers its focus child even while
    // its window is not active; this second show is not waited for.
    EXPECT_EQ(page->focusWidget(), page->packageTree()) << "later shows leave the focus where it was";
    // Typed key by key, so the filter runs on each partial text as it does for a user, and ends on
    // one that no package matches.
    QTest::keyClicks(page->searchBox()->lineEdit(), "no such package");
    EXPECT_FALSE(page->packageTree()->hasVisiblePackageItems());
    EXPECT_EQ(page->packageTree()->emptyMessage(), "No matches");
    // With no row shown there is nothing selected to describe, and the panel falls back to totals.
    EXPECT_TRUE(page->informationHtml().contains("Total Packages")) << page->informationHtml().toStdString();
    saveWindowScreenshot(page.get(), "no-matches");

    // Connected just before the click, so signals from earlier refreshes are not counted. At least
    // one is asked for, since the number of signals per refresh is not what matters here.
    QSignalSpy reloaded(&system, &PackageSystem::packageListChanged);
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    EXPECT_GE(reloaded.count(), 1) << "the package list is read again";
}

TEST_F(PackagesPage, EachDisplayOptionFiltersByStatusAndTakesTheCheckMark)
{
    // Board is now installed at 1.0 while the list offers 2.0, which gives a package for each
    // filter: Board has an update, Chip is up to date and Lib is not installed.
    describeInstalled("<package name=\"Board\" title=\"Eval Board\" version=\"1.0\"/>");
    system.refreshPackageList();
    page->packageTree()->refresh();
    const struct {
        // Either a status value or the page's own DisplayAll; both serve as ids in the same menu,
        // hence the plain int.
        int id;
        const char *shown;
        bool enabled;
    } cases[] = {
        {PackageSystemPackageInfo::InstalledStatus, "Board Chip", true},
        {PackageSystemPackageInfo::UpdateAvailableStatus, "Board", true},
        {PackageSystemPackageInfo::NotInstalledStatus, "Lib", true},
        {PackageManagerPackagesWidget::DisplayAll, "Board Chip Lib", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Chosen in the Display Options menu, as the user does.
        page->displayMenu()->findItem(c.id)->trigger();
        // A package with an update also counts as installed, so Board appears under both of those
        // filters. Retired is missing even from Display All, because legacy packages have their
        // own switch.
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(page->packageTree()->statusFilterEnabled(), c.enabled);
        // Display All turns the filter off, and the value statusFilter() keeps after that is left
        // open.
        if (c.enabled) {
            EXPECT_EQ(page->packageTree()->statusFilter(), c.id);
        }
        // The status entries exclude each other, so one check mark is expected after each choice.
        // The legacy entry is in the same list and would make it two if a status choice ticked it.
        QList<int> checked;
        for (QAction *entry : page->displayMenu()->actions())
            if (entry->isChecked())
                checked.append(page->displayMenu()->actions().indexOf(entry));
        EXPECT_EQ(checked.size(), 1);
    }
    // Set from code and not through the menu, the filter still has to move the check mark. Display
    // All was the last choice in the loop, so both its loss and the new mark can be seen.
    page->setStatusFilter(PackageSystemPackageInfo::UpdateAvailableStatus);
    EXPECT_TRUE(page->displayMenu()->actions().at(3)->isChecked()) << "Display Updates";
    EXPECT_FALSE(page->displayMenu()->actions().at(0)->isChecked());
    EXPECT_EQ(shown(), "Board");
}

TEST_F(PackagesPage, AskingForTheCheckForPackagesDialogLeavesThePageAsItWas)
{
    // Moves the page away from its defaults first; a slot that reset the filter, the rows or the
    // selection would otherwise go unnoticed.
    page->optionMenuSelected(PackageSystemPackageInfo::NotInstalledStatus);
    page->packageTree()->findPackageItem("Lib")->setSelected(true);
    const QString panel = page->informationHtml();
    const int windows = QApplication::topLevelWidgets().size();
    QSignalSpy reloaded(&system, &PackageSystem::packageListChanged);
    // Called by name through the meta-object system: a renamed slot still compiles, and only the
    // false result of invokeMethod() tells.
    ASSERT_TRUE(QMetaObject::invokeMethod(page.get(), "displayCheckForPackagesDialog")) << "a slot of that name";
    EXPECT_EQ(shown(), "Board Lib");
    EXPECT_EQ(page->packageTree()->statusFilter(), PackageSystemPackageInfo::NotInstalledStatus);
    EXPECT_EQ(page->informationHtml(), panel);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "no dialog opens";
    EXPECT_EQ(reloaded.count(), 0);
}

TEST_F(PackageSystemFixture, CompaniesGroupTheRowsAndSubPackagesSitBelowTheirBase)
{
    // Kit and Zed share the company Acme, Lone names none, and Kit_Docs is listed only as a
    // sub-package inside Kit's version.
    offer("<list>"
          "<pkgtool name=\"Kit\" title=\"Acme Kit\" type=\"library\" company_name=\"Acme\"><vers><ver name=\"1.0\">"
          "<sub name=\"Kit_Docs\" title=\"Acme Kit Docs\"/></ver></vers></pkgtool>"
          "<pkgtool name=\"Lone\" title=\"Lone Lib\" type=\"library\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
          "<pkgtool name=\"Zed\" title=\"Acme Zed\" type=\"library\" company_name=\"Acme\"><vers><ver name=\"1.0\"/>"
          "</vers></pkgtool></list>");
    QTemporaryDir root, release;
    // Declared after the two folders and before the pages, so the pages are destroyed first, then
    // the settings, then the folders they were given.
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    // Writes the tree in depth-first order with one "-" per level, so "--Kit Docs" is a row below
    // a package below a company. Company rows are named by groupName(). The iterator wants a tree
    // that is not const, but nothing is changed through it.
    const auto layout = [](const PackageManagerTreeWidget &tree) {
        QStringList rows;
        for (QTreeWidgetItemIterator row(const_cast<PackageManagerTreeWidget *>(&tree)); *row; ++row) {
            const auto *group = dynamic_cast<PackageManagerCompanyLogoListViewItem *>(*row);
            QString text = group ? group->groupName() : (*row)->text(0);
            for (const QTreeWidgetItem *up = (*row)->parent(); up; up = up->parent())
                text.prepend('-');
            if (!(*row)->isHidden())
                rows.append(text);
        }
        return rows.join(' ');
    };
    {
        PackageManagerPackagesWidget page(nullptr);
        PackageManagerTreeWidget &tree = *page.packageTree();
        EXPECT_TRUE(tree.groupingActive());
        EXPECT_EQ(tree.selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(tree.selectionBehavior(), QAbstractItemView::SelectItems) << "cells are chosen, not whole rows";
        // Packages without a company go under "Generic", which stands before Acme in spite of the
        // alphabet. Below Acme the title "Acme Kit Docs" shortens to "Kit Docs".
        EXPECT_EQ(layout(tree), "Generic -Lone Lib Acme -Kit --Kit Docs -Zed")
            << "\"Generic\" first, the company's name left out of the titles below it";
        // Generic is the top-level row 0, so Acme is row 1; an ordinary package row there would
        // make the cast null.
        auto *acme = dynamic_cast<PackageManagerCompanyLogoListViewItem *>(tree.topLevelItem(1));
        ASSERT_TRUE(acme);
        ASSERT_TRUE(acme->logoWidget());
        EXPECT_EQ(tree.itemWidget(acme, 0), acme->logoWidget());
        EXPECT_TRUE(acme->isFirstColumnSpanned());
        for (QTreeWidgetItem *row : tree.allPackageItems())
            EXPECT_TRUE(qobject_cast<QComboBox *>(tree.itemWidget(PackageManagerTreeWidgetItem::of(row), 1)));
        page.resize(640, 480);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_TRUE(acme->logoWidget()->badgeRect().isNull());
        tree.collapseItem(acme);
        QApplication::processEvents();
        EXPECT_FALSE(acme->logoWidget()->badgeRect().isNull()) << "a collapsed group shows its count";
        saveWindowScreenshot(&page, "collapsed");
        PaintCount paints;
        acme->logoWidget()->installEventFilter(&paints);
        // The group is already collapsed and its events are handled, so calling the slot again
        // changes no layout; a paint event counted now comes from the slot's own request.
        tree.onItemCollapsed(acme);
        QApplication::processEvents();
        EXPECT_GT(paints.count, 0) << "the tree repaints the logo of a group that collapses";
        tree.expandAllGroups();
        page.hide();
        page.searchBox()->lineEdit()->setText("Lone");
        // While the logo setting is untouched, company rows stay during a search and only those
        // without a match are hidden. The "Smart" setting below behaves differently.
        EXPECT_EQ(layout(tree), "Generic -Lone Lib") << "a company without a shown package goes";
        page.searchBox()->lineEdit()->clear();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // The user sorts by clicking a column's header.
        const auto clickHeader = [&tree](int column) {
            QHeaderView *header = tree.header();
            // Aims at the middle of the section, away from its borders, where a press would start
            // resizing the column. The position is the one in the viewport, so it stays right when
            // the header is scrolled.
            const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        };
        clickHeader(PackageManagerTreeWidget::TypeColumn);
        EXPECT_EQ(tree.sortColumn(), int(PackageManagerTreeWidget::TypeColumn));
        EXPECT_FALSE(tree.groupingActive());
        // Sorted by type, the tree is flat: Kit, Lone and Zed stand at the top, and Kit_Docs stays
        // below Kit.
        EXPECT_EQ(tree.topLevelItemCount(), 3) << "only the sub-package stays below another row";
        clickHeader(PackageManagerTreeWidget::TitleColumn);
        EXPECT_EQ(tree.sortColumn(), int(PackageManagerTreeWidget::TitleColumn));
        EXPECT_TRUE(tree.groupingActive());
        page.hide();
    }
    // Changed between two pages, so the next page is built under the new value. Without company
    // rows the titles are shown in full, and the sub-package still sits below its base.
    settings.builtinValue("Environment/Package/Show Logos")->setValue("No");
    {
        PackageManagerPackagesWidget page(nullptr);
        EXPECT_EQ(layout(*page.packageTree()), "Acme Kit -Acme Kit Docs Acme Zed Lone Lib");
    }
    settings.builtinValue("Environment/Package/Show Logos")->setValue("Smart");
    PackageManagerPackagesWidget page(nullptr);
    PackageManagerTreeWidget &tree = *page.packageTree();
    // Two kinds of mark: Zed is marked through its row, Lone through a pending action kept by
    // name. Typing under "Smart" rebuilds the rows without groups, and only Lone's mark is there
    // afterwards.
    tree.installItems({tree.findPackageItem("Zed")});
    tree.setPendingAction(PackageSystemPackageInfo::Install, {"Lone"});
    page.searchBox()->lineEdit()->setText("a");
    EXPECT_FALSE(tree.groupingActive()) << "typing takes the company rows away";
    EXPECT_EQ(tree.markedPackageNames(), QStringList{"Lone"}) << "the rebuild keeps only the pending action";
    page.searchBox()->lineEdit()->clear();
    EXPECT_TRUE(tree.groupingActive());
}

TEST_F(PackageSystemFixture, ChoosingAVersionInARowMovesThePackageAndItsSubPackages)
{
    // Kit and its sub-package are installed at 1.0 with 2.0 on offer, Tool is installed at 0.9,
    // which the list does not have, and New is only offered.
    describeInstalled("<package name=\"Kit\" title=\"Acme Kit\" type=\"library\" version=\"1.0\"/>");
    describeInstalled("<package name=\"Kit_Docs\" title=\"Acme Kit Docs\" type=\"library\" version=\"1.0\" base=\"Kit\"/>");
    describeInstalled("<package name=\"Tool\" title=\"Tool\" type=\"library\" version=\"0.9\"/>");
    offer("<list><pkgtool name=\"Kit\" title=\"Acme Kit\" type=\"library\"><vers>"
          "<ver name=\"2.0\"><sub name=\"Kit_Docs\" title=\"Acme Kit Docs\"/></ver>"
          "<ver name=\"1.0\"><sub name=\"Kit_Docs\" title=\"Acme Kit Docs\"/></ver></vers></pkgtool>"
          "<pkgtool name=\"Tool\" title=\"Tool\" type=\"library\"><vers><ver name=\"1.1\"/></vers></pkgtool>"
          "<pkgtool name=\"New\" title=\"New\" type=\"library\"><vers><ver name=\"3.0\"/><ver name=\"2.5\"/></vers>"
          "</pkgtool></list>");
    PackageManagerPackagesWidget page(nullptr);
    PackageManagerTreeWidget &tree = *page.packageTree();
    // Looks the row up on each call instead of keeping a pointer, and gives null when the cell
    // holds no combo box.
    const auto combo = [&tree](const char *name) {
        return qobject_cast<QComboBox *>(tree.itemWidget(tree.findPackageItem(name), PackageManagerTreeWidget::VersionColumn));
    };
    // Gives all entries, a slash and then the current one, as in "2.0 1.0 / 1.0".
    const auto entries = [](QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts.join(' ') + " / " + box->currentText();
    };
    ASSERT_TRUE(combo("Kit") && combo("Tool") && combo("New"));
    // An installed package starts on its installed version even when a newer one exists; a package
    // not installed starts on the newest, as New does with 3.0.
    EXPECT_EQ(entries(combo("Kit")), "2.0 1.0 / 1.0");
    EXPECT_EQ(entries(combo("Tool")), "1.1 0.9 / 0.9") << "an installed version no list offers is an entry too";
    EXPECT_EQ(entries(combo("New")), "3.0 2.5 / 3.0");

    // Two packages change below, yet the tree may announce it only once.
    QSignalSpy panel(&tree, &QTreeWidget::itemSelectionChanged);
    // Stands in for a choice in the combo: the text is set first, then the handler is called
    // directly with the same text.
    tree.findPackageItem("Kit")->setVersionText("2.0");
    tree.findPackageItem("Kit")->onVersionSelected("2.0");
    EXPECT_EQ(system.findPackage("Kit")->action(), PackageSystemPackageInfo::Update);
    EXPECT_EQ(system.findPackage("Kit_Docs")->action(), PackageSystemPackageInfo::Update);
    EXPECT_EQ(versionText(system.findPackage("Kit_Docs")->selectedVersion()), "2.0");
    EXPECT_EQ(combo("Kit_Docs")->currentText(), "2.0") << "the sub-package follows";
    EXPECT_EQ(panel.count(), 1);

    // The user steps the row's combo to the older version.
    combo("New")->setFocus();
    // From 3.0 at the top of the combo, one key down reaches 2.5. Here a real key event has to
    // carry the choice through to the package without a direct call of the handler.
    QTest::keyClick(combo("New"), Qt::Key_Down);
    EXPECT_EQ(combo("New")->currentText(), "2.5");
    EXPECT_EQ(versionText(system.findPackage("New")->selectedVersion()), "2.5");
    EXPECT_EQ(system.findPackage("New")->action(), PackageSystemPackageInfo::Install);
    tree.findPackageItem("New")->setVersionText("9.9");
    EXPECT_EQ(combo("New")->currentText(), "2.5") << "a text the combo does not hold changes nothing";
}

TEST_F(PackageSystemFixture, ASubPackageFollowsOnlyAVersionOfTheSameText)
{
    describeInstalled("<package name=\"Kit\" title=\"Acme Kit\" type=\"library\" version=\"1.0\"/>");
    describeInstalled(
        "<package name=\"Kit_Extra\" title=\"Acme Kit Extra\" type=\"library\" version=\"1.0\" base=\"Kit\"/>");
    // Kit_Extra is a list entry of its own here, not a sub-package inside Kit's versions, and has
    // no version but 2.0.1. Only the base attribute of the installed package ties it to Kit.
    offer("<list><pkgtool name=\"Kit\" title=\"Acme Kit\" type=\"library\"><vers><ver name=\"2.0\"/>"
          "<ver name=\"1.0\"/></vers></pkgtool><pkgtool name=\"Kit_Extra\" title=\"Acme Kit Extra\" type=\"library\">"
          "<vers><ver name=\"2.0.1\"/></vers></pkgtool></list>");
    PackageManagerPackagesWidget page(nullptr);
    PackageManagerTreeWidget &tree = *page.packageTree();
    // What follows depends on this: if Kit_Extra were not below Kit, choosing a version for Kit
    // would have nothing to take along.
    ASSERT_EQ(tree.findPackageItem("Kit_Extra")->QTreeWidgetItem::parent(),
              static_cast<QTreeWidgetItem *>(tree.findPackageItem("Kit")));
    tree.findPackageItem("Kit")->setVersionText("2.0");
    tree.findPackageItem("Kit")->onVersionSelected("2.0");
    EXPECT_EQ(system.findPackage("Kit")->action(), PackageSystemPackageInfo::Update);
    // Kit moves from 1.0 to 2.0. Kit_Extra has no version written "2.0", so it is marked for
    // removal and does not stay behind at 1.0.
    EXPECT_EQ(system.findPackage("Kit_Extra")->action(), PackageSystemPackageInfo::Remove)
        << "2.0.1 compares equal to 2.0 but is not offered as 2.0";
}

TEST_F(PackageSystemFixture, AnEmptyListExplainsWhereThePackagesWouldComeFrom)
{
    // Nothing is offered, so the list stays empty. The second address carries a name after the
    // bar, which must not show up in the link the warning builds from it.
    system.addRepositories({"https://one.example/pkgs", "https://two.example/pkgs|second"});
    PackageManagerPackagesWidget page(nullptr);
    EXPECT_EQ(page.informationHtml(),
              QString("<table width=\"100%\"><thead><tr><td><h3>Warning</h3></td></tr></thead><tr><td><p>")
                  + productName()
                  + " has been unable to download a list of available packages.</p><p>If you use a proxy server for "
                    "HTTP communication, please make sure that the <b>Environment > Internet Options > HTTP Proxy "
                    "Host</b> and <b>Environment > Internet Options > HTTP Proxy Port</b> environment settings are "
                    "correctly configured.<p>If this computer has no Internet access then you can still install the "
                    "packages by downloading them from <b>https://one.example/pkgs/index.htm</b> or "
                    "<b>https://two.example/pkgs/index.htm</b> on a machine that does have Internet access, copying "
                    "them over to this machine and manually installing them using <b>Tools > Packages > Manually "
                    "Install Packages...</b>.</p></td></tr>")
        << page.informationHtml().toStdString();

    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    settings.builtinValue("Environment/Internet/Check Packages")->setValue("No");
    // Built after the setting is changed: with the check for packages switched off, the
    // explanation names that option.
    PackageManagerPackagesWidget quiet(nullptr);
    EXPECT_TRUE(quiet.informationHtml().contains("environment option is set to <b>No</b></p>"))
        << quiet.informationHtml().toStdString();
}

} // namespace
