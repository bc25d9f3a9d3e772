// The package manager as a user opens it from Tools › Packages in the assembled IDE: the search box
// takes the keys, companies head their packages with logos and collapse from their context menu to a
// count that opens them again, the refresh button reads the lists
// again, the panel is the IDE's web view, the display options filter from the tool strip's menu, a
// filter that hides every row says so, and the summary shows its whole footer.
#include "AssembledIdeFixture.h"

#include <web/CorvelWebWidget.h>

#include <gui/actions/DropdownAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/menus/CorvelPopupMenu.h>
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

struct PackageManagerWindow : AssembledIdeTest {
    QTemporaryDir packages;

    void SetUp() override
    {
        AssembledIdeTest::SetUp();
        assemble();
        QDir().mkpath(packages.filePath("packages"));
        QDir().mkpath(packages.filePath("source"));
        PackageSystem::instance().changePackagesDirectory(packages.path(), 0);
        // Two packages of one company and one of none, offered by a list in a local folder.
        QDomDocument list;
        ASSERT_TRUE(list.setContent(QByteArray(
            "<list><pkgtool name=\"Kit\" title=\"Acme Kit\" company_name=\"Acme\" description=\"The Acme evaluation kit.\">"
            "<vers><ver name=\"1.2\"/><ver name=\"1.0\"/></vers></pkgtool>"
            "<pkgtool name=\"Zed\" title=\"Acme Zed\" company_name=\"Acme\" type=\"library\"><vers><ver name=\"2.0\"/>"
            "</vers></pkgtool><pkgtool name=\"Lone\" title=\"Lone Lib\" type=\"library\"><vers><ver name=\"1.0\"/></vers>"
            "</pkgtool></list>")));
        writePackageListDocument(list, packages.filePath("source/package.lst"), false);
        PackageSystem &system = PackageSystem::instance();
        system.clearRepositories();
        system.addRepositories({QUrl::fromLocalFile(packages.filePath("source")).toString() + "|local"});
        system.refreshPackageList();
    }
    void TearDown() override
    {
        PackageSystem::instance().clearRepositories();
        PackageSystem::instance().changePackagesDirectory(QString(), 0);
        PackageSystem::instance().refreshPackageList();
    }

    static QString panelText(HtmlBodyView *view)
    {
        auto *web = dynamic_cast<CorvelWebWidget *>(view);
        return web ? web->page()->mainFrame()->toPlainText() : QString();
    }
};

TEST_F(PackageManagerWindow, ToolsPackagesOpensTheManagerOnItsPackagesPage)
{
    bool inspected = false;
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<PackageManagerDialog *>(shown);
        ASSERT_TRUE(dialog);
        inspected = true;
        dialog->resize(760, 560);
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
        EXPECT_EQ(groups, QStringList({"Generic:1", "Acme:2"}));

        // The refresh button reads the lists again and the rows come back.
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(tree->findPackageItem("Kit"));

        // The panel is the IDE's web view; it follows the selection.
        ASSERT_TRUE(dynamic_cast<CorvelWebWidget *>(page->informationPanel()));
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
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction *collapse = nullptr;
        for (QAction *entry : menu->actions())
            if (entry->text() == "Collapse Package Group")
                collapse = entry;
        ASSERT_TRUE(collapse);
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
        page->optionMenuSelected(PackageManagerPackagesWidget::DisplayAll);

        QTest::keyClicks(page->searchBox()->lineEdit(), "zed");
        QStringList shown;
        for (QTreeWidgetItem *row : tree->allPackageItems())
            if (!row->isHidden())
                shown.append(PackageManagerTreeWidget::packageOf(row)->name);
        EXPECT_EQ(shown, QStringList{"Zed"});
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
        QTRY_VERIFY(panelText(dialog->summaryPage()->listView()).contains("Acme Zed 2.0"));
        const QLabel *footer = nullptr;
        for (const QLabel *label : dialog->summaryPage()->findChildren<QLabel *>())
            if (label->text() == dialog->summaryPage()->footer())
                footer = label;
        ASSERT_TRUE(footer);
        EXPECT_GE(footer->height(), footer->heightForWidth(footer->width()));
        saveWindowScreenshot(dialog, "summary");
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    clickMenuEntry(window.get(), {"Tools", "Packages", "Manage Packages"});
    QTRY_VERIFY(inspected);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

} // namespace
