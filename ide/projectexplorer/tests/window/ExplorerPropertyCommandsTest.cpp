// The explorer's commands as a user reaches them: the badges that the "In Explorer..." options
// switch on and the repaint they cause, a property row's "&Edit..." and "&Open", and the Project
// menu's link to an existing solution with its load error.
#include <mainwindow/tests/window/MessageBoxAnswer.h>
#include "InstalledTextsExplorerTest.h"

#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <properties/CorvelWindowPropertyEditorHost.h>

#include <editor/widget/CodeEdit.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/GUIStringTable.h>
#include <settings/PropertyClass.h>
#include <settings/StringProvider.h>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <WindowScreenshot.h>

#include <QMenu>
#include <QPaintEvent>
#include <QTest>

namespace {

// The App project of the demo solution.
const char kApp[] = R"(    <configuration Name="Common" project_directory="app" project_type="Executable"
      pre_build_command="make tables" c_additional_options_from_file="opts/extra.txt"/>
    <folder Name="src">
      <file file_name="util.c"/>
      <folder Name="deep">
        <configuration Name="Common" c_preprocessor_definitions="DEEP"/>
        <file file_name="deep.c"/>
      </folder>
    </folder>
    <folder Name="empty">
      <configuration Name="Common" c_preprocessor_definitions="EMPTY"/>
    </folder>
    <file file_name="main.c">
      <configuration Name="Common" build_exclude_from_build="Yes"/>
    </file>
)";

// Counts the paint events of a widget that touch a rectangle.
class PaintCounter : public QObject
{
public:
    // Installs itself on the watched widget without owning it. The area is in that widget's own
    // coordinates, as the region of a paint event is.
    PaintCounter(QWidget *watched, const QRect &area) : area(area) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type is tested first because the cast to QPaintEvent holds only for paint events.
        if (event->type() == QEvent::Paint && static_cast<QPaintEvent *>(event)->region().intersects(area))
            ++count;
        // Returning false passes the event on, so the watched widget still paints itself.
        return false;
    }

private:
    QRect area;
};

// Fixture that opens the demo solution in a window with a project explorer and makes a property
// editor host current. Tests look up rows with row() or propertyRow() and drive them with
// choose(). Dialogs run inside the call that opens them, so their answers must be set up before
// that call.
class ExplorerPropertyCommandsTest : public InstalledTextsExplorerTest
{
protected:
    void SetUp() override
    {
        InstalledTextsExplorerTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the window and settings are used.
        if (HasFatalFailure())
            return;
        // The installed settings description names the choices; the built-in setting has none.
        settings.builtinValue("Environment/Project Explorer/Properties Display")
            ->propertyClass()
            ->setEnumeration({"Properties Off", "Properties Under Node", "Properties In Folder"});
        // The value is given by name, so it has to be one of the names set just above.
        setSetting("Environment/Project Explorer/Properties Display", "Properties Under Node");
        explorer = new ProjectWindow(window.get());
        // mkpath also creates missing parents, so "app/opts" brings "app" with it. The folders
        // must exist before the files below are written into them.
        for (const char *folder : {"app/opts", "lib", "linked"})
            QDir(dir.path()).mkpath(folder);
        // deep.c lies directly in "app" although the solution shows it under src/deep: those
        // folders group rows and are not directories on disk.
        for (const char *name : {"app/main.c", "app/util.c", "app/deep.c"})
            writeTestFile(dir, name, "int x;\n");
        writeTestFile(dir, "app/opts/extra.txt", "-DEXTRA\n");
        ASSERT_NO_FATAL_FAILURE(openDemoSolution(kApp));
        // The explorer was created before the solution was opened, so it is refreshed before tests
        // ask it for rows.
        explorer->refresh(true);
        host = std::make_unique<CorvelWindowPropertyEditorHost>(window.get());
        // Only the bare pointer is handed over; the fixture keeps ownership, which is why TearDown
        // has to clear it again.
        PropertyEditorHost::setCurrent(host.get());
    }
    void TearDown() override
    {
        // Cleared before the base class takes its part down, so the current host does not outlast
        // the object that the fixture destroys later. This also holds when SetUp returned early
        // and no host was made.
        PropertyEditorHost::setCurrent(nullptr);
        InstalledTextsExplorerTest::TearDown();
    }

    // Looks the row up on each call instead of keeping it, so a test gets the present row after a
    // refresh or a reload.
    ProjectElementItem *row(ProjectElement *element) { return explorer->itemForElement(element); }
    ProjectElement *child(ProjectElement *parent, const char *name)
    {
        // Searches whichever project system the `system` member points to now; a test that reloads
        // the solution must reassign it first.
        return system->findChildByName(parent, QLatin1String(name));
    }
    // The explorer's row of the element's value of the named property, once the explorer's
    // background refresh has made it.
    ProjectElementItem *propertyRow(ProjectElement *owner, const char *name)
    {
        ProjectElementItem *found = nullptr;
        // qWaitFor keeps the event loop running between tries, which lets the background refresh
        // go on. After 5 seconds without a match the result is null, so callers check it.
        if (!QTest::qWaitFor([&] { return (found = findPropertyRow(owner, name)) != nullptr; }, 5000))
            return nullptr;
        return found;
    }
    // Looks once without waiting; propertyRow() and the edit test call it repeatedly while they
    // wait. The owner is compared as well as the name because one property can be set on several
    // elements: here both "deep" and "empty" have c_preprocessor_definitions.
    ProjectElementItem *findPropertyRow(ProjectElement *owner, const char *name)
    {
        // Rows of another type give a null cast, and the kind is tested before the property class
        // is dereferenced.
        for (Q3ListViewItemIterator each(explorer->listView()); *each; ++each)
            if (auto *item = dynamic_cast<ProjectElementItem *>(*each);
                item && item->itemKind() == ProjectItem::Property && item->propertyOwner() == owner &&
                item->propertyClass()->name() == QLatin1String(name))
                return item;
        return nullptr;
    }
    // Opens the row's context menu and chooses the entry of that text with the keyboard.
    void choose(ProjectElementItem *item, const QString &entry)
    {
        bool found = false;
        // The handler is registered before the menu is requested, since it has to act while the
        // menu is open, and `found` is read once the request has returned.
        closeWhenShown([&](QWidget *shown) {
            auto *menu = qobject_cast<QMenu *>(shown);
            ASSERT_NE(menu, nullptr);
            for (QAction *action : menu->actions())
                if (action->text() == entry) {
                    found = true;
                    // Return triggers the active entry, so the wanted one is made active first.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            // Without a matching entry the menu is closed so that the request can return, and the
            // expectation at the end reports the missing text.
            menu->close();
        });
        // The row is made current as well as passed along, because a command such as
        // openFileFromProperty() takes no row and goes by the current one.
        explorer->listView()->setCurrentItem(item);
        explorer->contextMenuRequested(item, QPoint(10, 10), 0);
        EXPECT_TRUE(found) << entry.toStdString();
    }

    // Chooses the file in the next file dialog; a message box after it is answered "OK" and its
    // text kept in `shown`.
    std::unique_ptr<ModalSteps> chooseSolution(const QString &file, QString *shown)
    {
        // The steps answer dialogs in order. The caller must keep the returned object alive while
        // the command runs, and `shown` must live as long. When the solution loads, no message box
        // comes and `shown` keeps its old value.
        return std::make_unique<ModalSteps>(QList<ModalSteps::Step>{
            [file](QWidget *dialog) {
                auto *chooser = qobject_cast<QFileDialog *>(dialog);
                ASSERT_NE(chooser, nullptr);
                enterFileName(chooser, file);
                // QFileDialog::accept() is protected, so it is called by name as a slot.
                QMetaObject::invokeMethod(chooser, "accept");
            },
            [shown](QWidget *box) {
                if (auto *message = qobject_cast<CorvelMessageBox *>(box))
                    *shown = message->text();
                for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                    if (button->text() == "OK")
                        button->click();
            }});
    }

    std::unique_ptr<CorvelWindowPropertyEditorHost> host;
};

} // namespace

// Checks the badge texts for several combinations of the three options, then that switching one
// from the menu repaints the row it affects.
TEST_F(ExplorerPropertyCommandsTest, TheInExplorerOptionsBadgeTheRowsAndRepaintThem)
{
    ProjectElement *src = child(app, "src");
    ProjectElement *empty = child(app, "empty");
    ProjectElement *main = child(app, "main.c");
    const struct
    {
        // With all three on, "src" shows "2 files": util.c and the nested deep.c. "empty" has no
        // file and so no count, only its own EMPTY definition, which makes it "modified
        // properties"; main.c gets that badge from its build exclusion.
        const char *countProjects, *countFiles, *showModified;
        QString solution, src, empty, main;
    } cases[] = {
        {"Yes", "Yes", "Yes", "2 projects", "2 files", "modified properties", "modified properties"},
        {"Yes", "No", "No", "2 projects", "", "", ""},
        {"No", "Yes", "No", "", "2 files", "", ""},
        {"No", "No", "Yes", "", "", "modified properties", "modified properties"},
        {"No", "No", "No", "", "", "", ""},
    };
    for (const auto &each : cases) {
        // All three options are set for each case so that nothing carries over from the one
        // before. The label joins the values, as in "YesNoNo", to tell which case failed.
        setSetting("Environment/Project Explorer/Count Projects", each.countProjects);
        setSetting("Environment/Project Explorer/Count Files", each.countFiles);
        setSetting("Environment/Project Explorer/Show Modified Properties", each.showModified);
        const std::string label = std::string(each.countProjects) + each.countFiles + each.showModified;
        EXPECT_EQ(row(system->solution)->adornmentText(0, 0), each.solution) << label;
        EXPECT_EQ(row(src)->adornmentText(0, 0), each.src) << label;
        EXPECT_EQ(row(empty)->adornmentText(0, 0), each.empty) << label;
        EXPECT_EQ(row(main)->adornmentText(0, 0), each.main) << label;
        EXPECT_EQ(row(src)->adornmentText(1, 0), QString()) << "column 0 only";
    }
    // The last case left all three options at "No", so this shows the file count alone. It stays
    // on for the rest of the test, and the menu check further down relies on that.
    setSetting("Environment/Project Explorer/Count Files", "Yes");
    EXPECT_EQ(row(child(src, "deep"))->adornmentText(0, 0), "1 file");
    setSetting("Environment/Project Explorer/Show Modified Properties", "Yes");
    EXPECT_EQ(row(empty)->adornmentText(0, 0), "modified properties") << "no files, its own settings";
    EXPECT_EQ(row(child(src, "deep"))->adornmentText(0, 0), "1 file, modified properties");
    EXPECT_EQ(row(src)->adornmentText(0, 0), "2 files") << "the settings of a folder inside do not count";

    // Switching an option from the explorer's options repaints the rows on screen.
    showWindow();
    explorer->resize(400, 500);
    explorer->show();
    row(src)->setOpen(true);
    // Lets the resize, show and opening of the folder take effect before the row's rectangle is
    // measured.
    QApplication::processEvents();
    Q3ListView *list = explorer->listView();
    // The list draws its rows on the viewport, and itemRect() gives viewport coordinates, so the
    // viewport is the widget to watch.
    PaintCounter paints(list->viewport(), list->itemRect(row(src)));
    // The fixture's settings have no descriptions, so the entries are found by their place:
    // "Count Projects", "Count Files", "Show Modified Properties" open the "In Explorer..." menu.
    QMenu *inExplorer = nullptr;
    for (auto *action : explorer->findChildren<QAction *>())
        if (action->text() == QLatin1String("In Explorer..."))
            inExplorer = action->menu();
    ASSERT_NE(inExplorer, nullptr) << "the options drop-down has it";
    ASSERT_GE(inExplorer->actions().size(), 3);
    QAction *countFiles = inExplorer->actions().at(1);
    ASSERT_TRUE(countFiles->isCheckable());
    EXPECT_TRUE(countFiles->isChecked());
    // Paints still pending from showing the window are let through and then dropped from the
    // count; otherwise they could satisfy the repaint check by themselves.
    QTest::qWait(100);
    paints.count = 0;
    // The entry is checked, so triggering it switches the option off.
    countFiles->trigger();
    EXPECT_FALSE(settingOn("Environment/Project Explorer/Count Files"));
    // Repaints are queued as events, so the event loop must run before the count is read.
    QApplication::processEvents();
    EXPECT_GE(paints.count, 1) << "the folder's row was repainted";
    // Show Modified Properties is still on, but "src" has no settings of its own, so without the
    // count its badge is empty.
    EXPECT_EQ(row(src)->adornmentText(0, 0), QString());
    saveWindowScreenshot(explorer);
}

TEST_F(ExplorerPropertyCommandsTest, EditOnAPropertyRowStoresTheAcceptedValue)
{
    ProjectElementItem *item = propertyRow(app, "pre_build_command");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(system->isModified(system->solution, true));
    QString title;
    // Set up before choose(), because the edit dialog opens and is answered while choose() is
    // still running.
    ModalSteps steps({[&](QWidget *dialog) {
        title = dialog->windowTitle();
        auto *edit = dialog->findChild<CorvelLineEdit *>(QStringLiteral("property-edit"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "make tables");
        edit->setText("make all");
        QTest::keyClick(edit, Qt::Key_Return);
    }});
    choose(item, "&Edit...");
    EXPECT_EQ(steps.done, 1);
    EXPECT_FALSE(title.isEmpty());
    // Read before the event loop is run again, so this tests the row's own update and not the
    // background refresh.
    EXPECT_EQ(item->text(0), item->propertyCaption() + ": make all") << "the row shows the new text at once";
    PropertyClass *command = system->findPropertyClass("pre_build_command");
    EXPECT_EQ(system->getElementPropertyValue(app, command, "Common"), "make all");
    EXPECT_TRUE(system->isModified(system->solution, true)) << "the solution is saved with the change";
    // The refresh may put a new row in place of the old one, so the row is searched for again and
    // `item` is not used from here on.
    ProjectElementItem *shown = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shown = findPropertyRow(app, "pre_build_command");
            return shown && shown->propertyValueText() == "make all";
        },
        5000))
        << "the explorer's refresh shows the new value";
    ASSERT_NE(shown, nullptr);

    // A cancelled dialog changes nothing.
    ModalSteps cancel({[](QWidget *dialog) {
        // The text is changed before Escape, so a dialog that stored its text despite being
        // cancelled would be noticed.
        if (auto *edit = dialog->findChild<CorvelLineEdit *>(QStringLiteral("property-edit")))
            edit->setText("rm -rf");
        QTest::keyClick(dialog, Qt::Key_Escape);
    }});
    choose(shown, "&Edit...");
    EXPECT_EQ(system->getElementPropertyValue(app, command, "Common"), "make all");
    EXPECT_EQ(shown->text(0), shown->propertyCaption() + ": make all");
}

TEST_F(ExplorerPropertyCommandsTest, OpenOnAFilePropertyRowOpensTheFileRelativeToTheProject)
{
    ProjectElementItem *item = propertyRow(app, "c_additional_options_from_file");
    ASSERT_NE(item, nullptr);
    choose(item, "&Open");
    // The property holds "opts/extra.txt" and the project directory is "app", which gives
    // app/opts/extra.txt. Canonical paths are compared on both sides so that a symbolic link in
    // the temporary directory's path makes no difference.
    const QString expected = QFileInfo(dir.filePath("app/opts/extra.txt")).canonicalFilePath();
    bool open = false;
    for (CodeEdit *editor : window->codeEdits())
        open = open || QFileInfo(editor->filePath().toString()).canonicalFilePath() == expected;
    EXPECT_TRUE(open) << "the project's app/opts/extra.txt";

    // A row that shows no property opens nothing.
    const int editors = window->codeEdits().size();
    explorer->listView()->setCurrentItem(row(app));
    // Called directly with the project's row current, without going through a menu.
    explorer->openFileFromProperty();
    EXPECT_EQ(window->codeEdits().size(), editors);
}

// Runs the command three times: cancelled, with a solution that loads, and with one that does not.
// Between the last two the window saves and reloads the solution, so pointers into the project
// system must be fetched anew.
TEST_F(ExplorerPropertyCommandsTest, TheProjectMenuLinksAnExistingSolutionOrReportsWhyNot)
{
    writeTestFile(dir, "linked/other.duz", R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Other" version="2">
  <project Name="Tool">
    <configuration Name="Common" project_directory="." project_type="Executable"/>
  </project>
</solution>
)");
    // The project element is not closed before the solution's end tag, so this is not well-formed
    // XML.
    writeTestFile(dir, "linked/broken.duz", "<solution Name=\"Broken\">\n  <project Name=\"X\">\n</solution>\n");
    window->makeConnections();
    Q3Action *link = registeredAction("ProjectAddLinkToSolution");
    ASSERT_NE(link, nullptr);
    explorer->listView()->setCurrentItem(row(app));

    // Filled in by the dialog handlers. `shown` serves both later choices: it must still be empty
    // after the good solution and hold the error text after the broken one.
    QString caption, directory, shown;
    closeWhenShown([&](QWidget *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(chooser, nullptr);
        caption = chooser->windowTitle();
        directory = chooser->directory().canonicalPath();
        EXPECT_EQ(chooser->nameFilters(), QStringList({"Solution Files (*.duz)"}));
        chooser->reject();
    });
    // Counted beforehand to show that cancelling adds no row of any name.
    const int rows = row(system->solution)->childCount();
    link->activate();
    EXPECT_EQ(child(system->solution, "Other"), nullptr) << "a cancelled choice links nothing";
    EXPECT_EQ(row(system->solution)->childCount(), rows);
    EXPECT_FALSE(system->isModified(system->solution, true));
    {
        // The block ends these steps with the command, so the unused message box step cannot
        // answer the save question that follows.
        auto steps = chooseSolution(dir.filePath("linked/other.duz"), &shown);
        link->activate();
    }
    EXPECT_EQ(shown, "");
    EXPECT_EQ(caption, "Insert Link To Existing Solution");
    EXPECT_EQ(directory, QDir(dir.path()).canonicalPath()) << "the solution file's folder";
    ProjectElement *linked = child(system->solution, "Other");
    ASSERT_NE(linked, nullptr);
    EXPECT_TRUE(StandardProjectSystem::isSolution(linked));
    ASSERT_NE(row(linked), nullptr);
    EXPECT_EQ(row(linked)->parent(), row(system->solution));

    // The main window reloads the solution next; saving it first keeps the link.
    QString question;
    {
        // Only a QMessageBox fills in `question`, so the check after the block also shows which
        // kind of box asked.
        ModalSteps save({[&](QWidget *box) {
            if (auto *platform = qobject_cast<QMessageBox *>(box))
                question = platform->text();
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                if (button->text() == "&Yes")
                    button->click();
        }});
        // The question comes from the event loop after the command has returned, so the test waits
        // for it; the further processEvents() lets the work after the answer proceed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return save.done == 1; }, 5000));
        QApplication::processEvents();
    }
    EXPECT_FALSE(question.isEmpty());
    // Both child() and row(system->solution) go through this member, so it is renewed before the
    // link is looked up again.
    system = window->projectSystem();
    ASSERT_NE(system, nullptr);
    // Reads the file from disk, which shows that the link was saved and is not just present in
    // memory.
    QFile saved(dir.filePath("demo.duz"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("linked/other.duz"));
    linked = child(system->solution, "Other");
    ASSERT_NE(linked, nullptr) << "the reloaded solution holds the link";
    EXPECT_NE(row(linked), nullptr);

    // A solution that does not load inserts nothing and names the file and the fault.
    {
        auto steps = chooseSolution(dir.filePath("linked/broken.duz"), &shown);
        link->activate();
    }
    // The path between the quotes starts with the temporary directory, so only the fixed text
    // around it and the file name are compared.
    EXPECT_TRUE(shown.startsWith("The project file '")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("broken.duz' is invalid.\n\nThe reported error is '")) << shown.toStdString();
    EXPECT_EQ(child(system->solution, "Broken"), nullptr);
}
