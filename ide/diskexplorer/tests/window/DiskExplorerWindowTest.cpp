// The disk explorer over a folder tree made by the test: the places it lists, its histories, the
// filters, Up to the computer, and a double-clicked file opening in the IDE's editor.
#include <diskexplorer/DiskExplorerWindow.h>
#include <diskexplorer/FileSystemItem.h>

#include <mainwindow/tests/window/MainWindowFixture.h>

#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/shell/FileFilters.h>

#include <WindowScreenshot.h>

#include <gui/frames/WidgetStrip.h>
#include <gui/groups/WindowGroup.h>
#include <gui/q3/Q3Action.h>
#include <gui/splitter/CorvelSplitter.h>

#include <QLayout>
#include <QToolButton>

#include <QTest>

namespace {

class DiskExplorerWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        top = QDir(folder.path()).canonicalPath();
        for (const char *sub : {"src/drivers", "docs"})
            QDir().mkpath(top + "/" + sub);
        for (const char *file : {"src/main.c", "src/main.h", "src/notes.txt", "docs/guide.txt"})
            writeTestFile(folder, file, "int x;\n");
        QDir().mkpath(top + "/many");
        for (int i = 0; i < 10000; ++i)
            QFile(top + QString("/many/f%1.c").arg(i)).open(QIODevice::WriteOnly);
        savedFilters = fileFilters();
        fileFilters() = QStringList{"All Files|*", "C Files|c;h", "Text Files|txt"};
        explorer = new DiskExplorerWindow("Disk Explorer", QIcon(), window.get(), "DiskExplorer");
    }
    void TearDown() override
    {
        delete explorer;
        fileFilters() = savedFilters;
        MainWindowTest::TearDown();
    }
    QStringList fileNames() const
    {
        QStringList names;
        for (Q3ListViewItem *row = explorer->files()->firstChild(); row; row = row->nextSibling())
            names << row->text(0);
        names.sort();
        return names;
    }
    FileSystemItem *fileRow(const QString &name) const
    {
        for (Q3ListViewItem *row = explorer->files()->firstChild(); row; row = row->nextSibling())
            if (row->text(0) == name)
                return static_cast<FileSystemItem *>(row);
        return nullptr;
    }

    Q3Action *action(const char *name) const { return window->findChild<Q3Action *>(QLatin1String(name)); }
    // The folder tree's selected row's text, with those of the rows above it: "/ > tmp > src".
    QString selectedFolder() const
    {
        QStringList texts;
        for (Q3ListViewItem *row = explorer->folders()->selectedItem(); row; row = row->parent())
            texts.prepend(row->text(0));
        return texts.join(QStringLiteral(" > "));
    }

    QTemporaryDir folder;
    QString top;
    QStringList savedFilters;
    DiskExplorerWindow *explorer = nullptr;
};

TEST_F(DiskExplorerWindowTest, PlacesAndHistoriesFollowTheNavigation)
{
    EXPECT_EQ(explorer->currentPath(), "/") << "the first volume";
    EXPECT_TRUE(explorer->backList().isEmpty());
    EXPECT_TRUE(explorer->forwardList().isEmpty());
    EXPECT_EQ(explorer->places()->currentText(), "/");
    // With no history, Back and Forward take no step and leave the list as it is.
    Q3ListViewItem *listed = explorer->files()->firstChild();
    ASSERT_NE(listed, nullptr);
    explorer->files()->setSelected(listed, true);
    explorer->back();
    explorer->forward();
    EXPECT_EQ(explorer->files()->selectedItem(), listed);

    explorer->navigateTo(top);
    explorer->navigateTo(top);
    EXPECT_EQ(explorer->backList(), QStringList{"/"}) << "the place shown adds nothing";
    explorer->navigateTo(top + "/src");
    EXPECT_EQ(fileNames(), QStringList({"drivers", "main.c", "main.h", "notes.txt"}));
    explorer->back();
    EXPECT_EQ(explorer->currentPath(), top);
    EXPECT_EQ(explorer->forwardList(), QStringList{top + "/src"});
    explorer->forward();
    EXPECT_EQ(explorer->currentPath(), top + "/src");
    EXPECT_EQ(explorer->backList(), QStringList({top, "/"}));
    EXPECT_TRUE(explorer->forwardList().isEmpty());

    // Three steps back at once: the places passed go forward, the last one passed the nearest.
    explorer->navigateTo(top + "/src/drivers");
    explorer->backMultiple(2);
    EXPECT_EQ(explorer->currentPath(), "/");
    EXPECT_EQ(explorer->forwardList(), QStringList({top + "/src/drivers", top + "/src", top}));
    explorer->forwardMenuAboutToShow();
    ASSERT_EQ(explorer->forwardDropdown()->actions().size(), 3);
    EXPECT_EQ(explorer->forwardDropdown()->actions().first()->text(), top) << "the nearest first";

    // A place visited twice has one combo entry; choosing an entry navigates with history.
    const int entries = explorer->places()->count();
    explorer->navigateTo(top);
    EXPECT_EQ(explorer->places()->count(), entries);
    explorer->volumeActivated(0);
    EXPECT_EQ(explorer->currentPath(), "/");
    EXPECT_EQ(explorer->backList().first(), top);

    // Up from a root is the computer, where Up stops.
    explorer->up();
    EXPECT_EQ(explorer->currentPath(), "//");
    EXPECT_EQ(explorer->places()->currentText(), "Computer");
    EXPECT_EQ(fileNames(), QStringList{"/"});
    explorer->up();
    EXPECT_EQ(explorer->currentPath(), "//");
}

TEST_F(DiskExplorerWindowTest, TheStripsCommandsTheTreeAndTheComboNavigateAsTheUserDoes)
{
    Q3Action *back = action("DiskExplorerBack"), *forward = action("DiskExplorerForward"), *up = action("DiskExplorerUp");
    Q3Action *folders = action("DiskExplorerFolders");
    ASSERT_TRUE(back && forward && up && folders);
    EXPECT_FALSE(back->isEnabled()) << "the first volume's selection left no history";
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_TRUE(up->isEnabled());
    for (Q3Action *each : {back, forward, up, folders})
        EXPECT_TRUE(each->accel().isEmpty()) << each->objectName().toStdString();

    // The folder tree follows the place shown, and a folder chosen in it is navigated to.
    explorer->navigateTo(top + "/src");
    EXPECT_TRUE(selectedFolder().endsWith(" > src")) << selectedFolder().toStdString();
    EXPECT_TRUE(back->isEnabled());
    Q3ListViewItem *src = explorer->folders()->selectedItem();
    src->setOpen(true);
    Q3ListViewItem *drivers = src->firstChild();
    ASSERT_NE(drivers, nullptr);
    EXPECT_EQ(drivers->text(0), "drivers");
    explorer->folders()->setSelected(drivers, true);
    EXPECT_EQ(explorer->currentPath(), top + "/src/drivers");

    back->activate();
    EXPECT_EQ(explorer->currentPath(), top + "/src");
    EXPECT_TRUE(forward->isEnabled());
    forward->activate();
    EXPECT_EQ(explorer->currentPath(), top + "/src/drivers");
    EXPECT_FALSE(forward->isEnabled());
    up->activate();
    EXPECT_EQ(explorer->currentPath(), top + "/src");

    // The combo's entries are the places visited; choosing one goes there.
    const int first = explorer->places()->findText("/");
    ASSERT_GE(first, 0);
    emit explorer->places()->activated(first);
    EXPECT_EQ(explorer->currentPath(), "/");
    EXPECT_TRUE(selectedFolder().endsWith(" > src")) << "the root has no parts to select by";
    up->activate();
    EXPECT_EQ(selectedFolder(), "Computer");
    EXPECT_FALSE(up->isEnabled()) << "nothing is above the computer";

    // The Back drop-down lists the nearest place first and goes back as many steps as its row.
    emit explorer->backDropdown()->aboutToShow();
    ASSERT_GE(explorer->backDropdown()->actions().size(), 3);
    EXPECT_EQ(explorer->backDropdown()->actions()[0]->text(), "/");
    explorer->backDropdown()->actions()[2]->trigger();
    EXPECT_EQ(explorer->currentPath(), top + "/src/drivers");

    folders->setOn(false);
    EXPECT_TRUE(explorer->folders()->isHidden());
    folders->setOn(true);
    EXPECT_FALSE(explorer->folders()->isHidden());
}

TEST_F(DiskExplorerWindowTest, ClicksOnTheStripsButtonsGoBackAndUp)
{
    auto button = [this](const char *text) -> QToolButton * {
        for (QToolButton *each : explorer->dockToolbar()->findChildren<QToolButton *>())
            if (each->text().remove('&') == QLatin1String(text))
                return each;
        return nullptr;
    };
    QToolButton *back = button("Back"), *up = button("Up");
    ASSERT_TRUE(back && up);
    explorer->show();
    explorer->navigateTo(top + "/src");
    explorer->navigateTo(top + "/src/drivers");
    QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier, QPoint(4, back->height() / 2));
    EXPECT_EQ(explorer->currentPath(), top + "/src") << "a click is one step back, not the drop-down";
    up->setFocus();
    QTest::keyClick(up, Qt::Key_Space);
    EXPECT_EQ(explorer->currentPath(), top);
}

TEST_F(DiskExplorerWindowTest, TheStripHoldsTheCommandsInOrderAndThePanesSplitTreeFromList)
{
    QStringList strip;
    QLayout *row = explorer->dockToolbar()->rowLayout();
    for (int i = 0; i < row->count(); ++i)
        if (QWidget *item = row->itemAt(i)->widget()) {
            auto *button = qobject_cast<QToolButton *>(item);
            strip << (button ? button->text().remove('&') : QStringLiteral("-"));
        }
    EXPECT_EQ(strip, QStringList({"Back", "Forward", "Up", "-", "Filter", "-", "Folders"}));
    EXPECT_EQ(explorer->places()->objectName(), "disk-explorer-combo:flat");
    EXPECT_EQ(explorer->places()->insertPolicy(), QComboBox::NoInsert);
    auto *panes = explorer->findChild<CorvelSplitter *>("Disk Explorer Main Splitter");
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(panes->widget(0), explorer->folders());
    EXPECT_EQ(panes->widget(1), explorer->files());
    EXPECT_EQ(explorer->folders()->columns(), 1);
    EXPECT_EQ(explorer->files()->columns(), 3);
    EXPECT_EQ(explorer->files()->columnText(2), "Date Modified");
    EXPECT_EQ(explorer->focusProxy(), explorer->files());
}

TEST_F(DiskExplorerWindowTest, FiltersNarrowTheFileListAndADoubleClickedFileOpens)
{
    ASSERT_EQ(explorer->filters()->actions().size(), 3);
    EXPECT_EQ(explorer->filters()->actions()[1]->text(), "C Files\t(*.c *.h)");
    EXPECT_EQ(explorer->filters()->actions()[0]->text(), "All Files\t(*.*)");
    EXPECT_TRUE(explorer->filters()->actions()[0]->isChecked());
    explorer->navigateTo(top + "/src");
    explorer->filterSelected(1);
    EXPECT_EQ(explorer->filterExtensions(), QStringList({"c", "h"}));
    EXPECT_EQ(fileNames(), QStringList({"drivers", "main.c", "main.h"}));
    EXPECT_FALSE(explorer->filters()->actions()[0]->isChecked());
    EXPECT_TRUE(explorer->filters()->actions()[1]->isChecked());
    explorer->filterSelected(0);
    EXPECT_TRUE(explorer->filterExtensions().isEmpty());

    explorer->doubleClicked(fileRow("drivers"));
    EXPECT_EQ(explorer->currentPath(), top + "/src/drivers");
    explorer->back();
    explorer->doubleClicked(fileRow("main.c"));
    ASSERT_NE(window->findEdit(Path(top + "/src/main.c")), nullptr) << "opened in the editor";

    explorer->navigateTo(top + "/many");
    EXPECT_EQ(explorer->files()->childCount(), 10000);
    explorer->resize(700, 400);
    explorer->show();
    QApplication::processEvents();
    saveWindowScreenshot(explorer);
}

TEST_F(DiskExplorerWindowTest, DockedWindowOpensADoubleClickedFile)
{
    // Docking puts the window under a group of the main window, no longer under the main window.
    WindowGroup *bottom = WindowGroup::findGroup("DockBottom");
    ASSERT_NE(bottom, nullptr);
    bottom->addWidget(explorer, WindowGroup::Focused);
    ASSERT_NE(explorer->parentWidget(), window.get());
    window->show();
    explorer->navigateTo(top + "/src");
    QApplication::processEvents();
    FileSystemItem *row = fileRow("main.c");
    ASSERT_NE(row, nullptr);
    CorvelListView *list = explorer->files();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(row).center());
    EXPECT_NE(window->findEdit(Path(top + "/src/main.c")), nullptr) << "opened in the editor";
}

} // namespace
