// The explorer's commands on one row, driven as a user drives them: Return on the tree, the slots the
// menus and actions reach, each working on the current row; and the solution's save-as and package
// commands with their file dialogs.
#include <mainwindow/tests/window/MessageBoxAnswer.h>
#include "ExplorerDemoTest.h"
#include <mainwindow/tests/window/RecordingProgram.h>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <WindowScreenshot.h>

#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageArchiveFile.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <mainwindow/WindowLookups.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <editor/documents/Edit.h>
#include <gui/groups/WindowGroup.h>

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The App project of the demo solution.
const char kApp[] = R"(    <configuration Name="Common" project_directory="app" project_type="Executable"/>
    <folder Name="src">
      <folder Name="deep">
        <file file_name="src/deep/inner.c"/>
      </folder>
      <file file_name="src/main.c"/>
      <file file_name="src/tool.xyz"/>
    </folder>
)";

class ExplorerItemCommandsTest : public ExplorerDemoTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        explorer = new ProjectWindow(window.get());
        for (const char *folder : {"app/src/deep", "lib", "out"})
            QDir(dir.path()).mkpath(folder);
        writeTestFile(dir, "app/src/main.c", "int main(void) { return 0; }\n");
        writeTestFile(dir, "app/src/tool.xyz", "run me\n");
        writeTestFile(dir, "app/src/deep/inner.c", "int inner;\n");
        ASSERT_NO_FATAL_FAILURE(openDemoSolution(kApp));
        lib = system->findProject(system->solution, QStringLiteral("Lib"));
        ASSERT_TRUE(lib);
        explorer->resize(400, 500);
        explorer->show();
    }

    ProjectElementItem *row(ProjectElement *element) { return explorer->itemForElement(element); }
    ProjectElementItem *fileRow(const char *path)
    {
        return row(system->findFileElement(app, window->buildConfiguration(), Path(dir.filePath(path))));
    }
    ProjectElementItem *folderRow(const char *name) { return row(system->findFolder(app, QLatin1String(name))); }
    // The row is shown (the rows above it open) and made current, as a click would.
    void makeCurrent(Q3ListViewItem *item)
    {
        for (Q3ListViewItem *above = item->parent(); above; above = above->parent())
            explorer->listView()->setOpen(above, true);
        explorer->listView()->setCurrentItem(item);
        ASSERT_EQ(explorer->listView()->currentItem(), item);
    }
    // Return on the row, as the user presses it in the tree.
    void pressReturnOn(Q3ListViewItem *item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        makeCurrent(item);
        QTest::keyClick(explorer->listView(), Qt::Key_Return, modifiers);
    }
    // An output-file row under the project row, for a file below the test folder.
    ProjectElementItem *outputRow(const char *name)
    {
        return new ProjectElementItem(row(app), nullptr, dir.filePath(QLatin1String(name)), ProjectItem::FilePath);
    }
    // Chooses the entry of that text in the row's context menu, as the user picks it.
    void chooseFromContextMenu(ProjectElementItem *item, const QString &text)
    {
        closeWhenShown([text](QWidget *shown) {
            if (auto *menu = qobject_cast<QMenu *>(shown))
                for (QAction *entry : menu->actions())
                    if (entry->text() == text)
                        return entry->trigger();
            ADD_FAILURE() << "no entry " << text.toStdString();
        });
        makeCurrent(item);
        explorer->contextMenuRequested(item, QPoint(10, 10), 0);
    }
    // Types the name into a file dialog and accepts it, after noting its title and proposed file.
    static ModalSteps::Step typeFileName(const QString &name, QStringList *seen = nullptr)
    {
        return [name, seen](QWidget *dialog) {
            auto *chooser = qobject_cast<QFileDialog *>(dialog);
            ASSERT_NE(chooser, nullptr);
            if (seen)
                *seen << chooser->windowTitle() << chooser->selectedFiles().value(0);
            enterFileName(chooser, name);
            QMetaObject::invokeMethod(chooser, "accept");
        };
    }
    std::unique_ptr<ModalSteps> chooseFile(const QString &name, QStringList *seen = nullptr)
    {
        return std::make_unique<ModalSteps>(QList<ModalSteps::Step>{typeFileName(name, seen)});
    }

    ProjectElement *lib = nullptr;
};

} // namespace

// An output row opens by its complete suffix, in lower case: web pages in the web browser, the
// rest in an editor; a file that is not there opens nothing.
TEST_F(ExplorerItemCommandsTest, ReturnOnAnOutputRowOpensItByItsCompleteSuffix)
{
    const QString record = dir.filePath("browser.txt");
    setSetting("Environment/External Web Browser", writeRecordingProgram(dir, "browser.sh", record));
    writeTestFile(dir, "out/REPORT.HTML", "<p>report</p>\n");
    writeTestFile(dir, "out/index.htm.bak", "<p>old</p>\n");

    pressReturnOn(outputRow("out/REPORT.HTML"));
    EXPECT_EQ(recordedArguments(record), QStringList{QUrl::fromLocalFile(dir.filePath("out/REPORT.HTML")).toString()});
    EXPECT_EQ(window->findEdit(Path(dir.filePath("out/REPORT.HTML"))), nullptr);

    pressReturnOn(outputRow("out/index.htm.bak"));
    EXPECT_NE(window->findEdit(Path(dir.filePath("out/index.htm.bak"))), nullptr) << "htm.bak is no web page";

    const int editors = window->codeEdits().size();
    pressReturnOn(outputRow("out/gone.html"));
    EXPECT_EQ(window->codeEdits().size(), editors);
    EXPECT_TRUE(recordedArguments(record, 300).isEmpty());
    EXPECT_TRUE(explorer->recentItems().isEmpty()) << "output rows are never recent rows";
}

// A file row opens the way its own "File Open Action" says; a folder's value is not inherited.
TEST_F(ExplorerItemCommandsTest, ReturnOnAFileRowOpensItAsItsOwnOpenActionSays)
{
    const QString record = dir.filePath("browser.txt");
    setSetting("Environment/External Web Browser", writeRecordingProgram(dir, "browser.sh", record));
    PropertyClass *openWith = system->findPropertyClass(QStringLiteral("file_open_with"));
    ASSERT_NE(openWith, nullptr);
    system->setElementPropertyValue(system->findFolder(app, QStringLiteral("src")), openWith,
                                    QStringLiteral("Common"), QStringLiteral("Web Browser"));
    const QString main = dir.filePath("app/src/main.c");
    pressReturnOn(fileRow("app/src/main.c"));
    EXPECT_NE(window->findEdit(Path(main)), nullptr);
    EXPECT_TRUE(recordedArguments(record, 300).isEmpty());

    ProjectElementItem *inner = fileRow("app/src/deep/inner.c");
    system->setElementPropertyValue(inner->element(), openWith, QStringLiteral("Common"), QStringLiteral("Web Browser"));
    pressReturnOn(inner);
    EXPECT_EQ(recordedArguments(record), QStringList{QUrl::fromLocalFile(dir.filePath("app/src/deep/inner.c")).toString()});
    EXPECT_EQ(window->findEdit(Path(dir.filePath("app/src/deep/inner.c"))), nullptr);
    EXPECT_EQ(explorer->recentItems().value(0), inner);
}

// Return on a folder opens nothing; on a project it makes it active, but not while a program is
// being debugged or stands stopped.
TEST_F(ExplorerItemCommandsTest, ReturnOnAFolderDoesNothingAndOnAProjectOnlyOutsideADebugSession)
{
    explorer->makeElementActive(app);
    const int editors = window->codeEdits().size();
    pressReturnOn(folderRow("src"));
    EXPECT_EQ(window->codeEdits().size(), editors);
    EXPECT_EQ(explorer->activeProjectElement(), app);

    const int idle = window->mode;
    for (int debugging : {2, 3}) {
        window->mode = debugging;
        pressReturnOn(row(lib));
        EXPECT_EQ(explorer->activeProjectElement(), app) << debugging;
    }
    window->mode = idle;
    explorer->listView()->clearSelection();
    pressReturnOn(row(lib));
    EXPECT_EQ(explorer->activeProjectElement(), lib);
    EXPECT_TRUE(row(lib)->isBold());
    EXPECT_TRUE(row(lib)->isSelected());
    EXPECT_FALSE(row(app)->isBold()) << "the previous active project is no longer bold";
}

// Without a selected row "Set as Active Project" takes the first project and opens its row.
TEST_F(ExplorerItemCommandsTest, SetAsActiveProjectWithoutASelectionTakesTheFirstProject)
{
    explorer->makeElementActive(lib);
    explorer->listView()->clearSelection();
    row(app)->setOpen(false);
    explorer->setActiveProject();
    EXPECT_EQ(explorer->activeProjectElement(), app);
    EXPECT_TRUE(row(app)->isOpen());
}

// Shift alone hands a file to the configured external editor; with Control too the file opens in
// the IDE.
TEST_F(ExplorerItemCommandsTest, ShiftReturnOpensAFileInTheExternalEditor)
{
    const QString record = dir.filePath("editor.txt");
    setSetting("Environment/Project Explorer/External Editor", writeRecordingProgram(dir, "editor.sh", record));
    const QString main = dir.filePath("app/src/main.c");
    pressReturnOn(fileRow("app/src/main.c"), Qt::ShiftModifier);
    EXPECT_EQ(recordedArguments(record), QStringList{main});
    EXPECT_EQ(window->findEdit(Path(main)), nullptr);

    pressReturnOn(fileRow("app/src/main.c"), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_NE(window->findEdit(Path(main)), nullptr);
    EXPECT_TRUE(recordedArguments(record, 300).isEmpty());
    setSetting("Environment/Project Explorer/External Editor", QString());
}

// Every file below the row, each row before the rows below it and those before its next sibling.
TEST_F(ExplorerItemCommandsTest, OpenAllOpensEveryFileBelowTheRowInTreeOrder)
{
    QStringList treeOrder;
    for (Q3ListViewItemIterator it(folderRow("src")->firstChild()); *it; ++it)
        if (auto *each = dynamic_cast<ProjectElementItem *>(*it); each && each->itemKind() == ProjectItem::File)
            treeOrder.prepend(each->filePathText());
    ASSERT_EQ(treeOrder.size(), 3);
    ASSERT_EQ(treeOrder.last(), dir.filePath("app/src/deep/inner.c")) << "the subfolder comes first in the tree";

    makeCurrent(folderRow("src"));
    closeWhenShown();
    explorer->openAll();
    QStringList opened;
    for (ProjectElementItem *recent : explorer->recentItems())
        opened << recent->filePathText();
    EXPECT_EQ(opened, treeOrder) << "the most recently opened first";
    EXPECT_NE(window->findEdit(Path(dir.filePath("app/src/deep/inner.c"))), nullptr);
}

// Edit hands a file row's or an output row's file to its type's editor, View only a file row's;
// other rows have no file for either.
TEST_F(ExplorerItemCommandsTest, EditTakesFileAndOutputRowsAndViewFileRowsOnly)
{
    writeTestFile(dir, "out/generated.c", "int generated;\n");
    makeCurrent(folderRow("src"));
    explorer->edit();
    explorer->view();
    EXPECT_TRUE(window->codeEdits().isEmpty());
    const Path generated(dir.filePath("out/generated.c"));
    makeCurrent(outputRow("out/generated.c"));
    explorer->view();
    EXPECT_EQ(window->findEdit(generated), nullptr);
    explorer->edit();
    EXPECT_NE(window->findEdit(generated), nullptr);
    makeCurrent(fileRow("app/src/main.c"));
    explorer->view();
    EXPECT_NE(window->findEdit(Path(dir.filePath("app/src/main.c"))), nullptr);
    makeCurrent(fileRow("app/src/deep/inner.c"));
    explorer->edit();
    EXPECT_NE(window->findEdit(Path(dir.filePath("app/src/deep/inner.c"))), nullptr);
}

// Run goes to the file's type, which reports a file that no script engine runs; folders are not run.
// Quick view puts the file's text editor into the right-hand editor group.
TEST_F(ExplorerItemCommandsTest, RunAndQuickViewActOnFileRowsOnly)
{
    QString shown;
    answer("OK", &shown);
    makeCurrent(fileRow("app/src/tool.xyz"));
    explorer->run();
    EXPECT_EQ(shown, "No script engine registered to run '" + dir.filePath("app/src/tool.xyz") + "'.|");
    shown.clear();
    answer("OK", &shown);
    makeCurrent(folderRow("src"));
    explorer->run();
    explorer->runScript();
    explorer->quickView();
    QTest::qWait(1200);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(window->codeEdits().isEmpty());

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    explorer->listView()->setFocus();
    makeCurrent(fileRow("app/src/main.c"));
    explorer->quickView();
    Edit *editor = window->findEdit(Path(dir.filePath("app/src/main.c")));
    ASSERT_NE(editor, nullptr);
    auto *widget = dynamic_cast<QWidget *>(editor);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(window->editRightGroup, nullptr);
    EXPECT_TRUE(window->editRightGroup->isAncestorOf(widget));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QWidget *focused = QApplication::focusWidget();
        return focused && (focused == widget || widget->isAncestorOf(focused));
    })) << "the quick view takes the keyboard focus from the explorer";
    saveWindowScreenshot(window.get());
}

// The desktop's opener gets the folder that holds a file, never the file; a row without a path
// starts nothing.
TEST_F(ExplorerItemCommandsTest, SelectInFileExplorerOpensTheFolderThatHoldsTheFile)
{
    QTemporaryDir bin;
    const QString record = dir.filePath("opened.txt");
    writeRecordingProgram(bin, "xdg-open", record);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    chooseFromContextMenu(fileRow("app/src/main.c"), "Select in File &Explorer");
    EXPECT_EQ(recordedArguments(record), QStringList{dir.filePath("app/src")});
    chooseFromContextMenu(row(StandardProjectSystem::solutionOf(app)), "Select in File &Explorer");
    EXPECT_EQ(recordedArguments(record), QStringList{QDir(dir.path()).absolutePath()});
    makeCurrent(folderRow("src"));
    explorer->openInExplorer();
    EXPECT_TRUE(recordedArguments(record, 500).isEmpty());
    qputenv("PATH", path);
}

// The "use for" commands store the file name as the solution writes it on the project that holds
// the file, for the active configuration, and mark the project's row for its property rows; on a
// row outside any project they store nothing.
TEST_F(ExplorerItemCommandsTest, UseForCommandsPointTheEnclosingProjectAtTheFileAsWritten)
{
    const struct
    {
        void (ProjectWindow::*command)();
        const char *property;
    } commands[] = {
        {&ProjectWindow::useForMemoryMap, "linker_memory_map_file"},
        {&ProjectWindow::useForRegisterDefinitions, "debug_register_definition_file"},
        {&ProjectWindow::useForThreadsScript, "debug_threads_script"},
        {&ProjectWindow::useForTargetScript, "target_script_file"},
    };
    // Only found by its name: the host's project options have no target script.
    if (!system->findPropertyClass(QStringLiteral("target_script_file")))
        system->addOwnedClass(new PropertyClass(QStringLiteral("target_script_file"), PropertyType::String, QString(),
                                                QString(), QString(), QString(), QString(), 0));
    // A changed project has its package dependencies checked again.
    setSetting("Environment/Package/Check Solution Package Dependencies", "Yes");
    const QString configuration = window->buildConfiguration();
    for (const auto &each : commands) {
        PropertyClass *property = system->findPropertyClass(QLatin1String(each.property));
        ASSERT_NE(property, nullptr) << each.property;
        row(app)->refreshFlags = 0;
        window->packageDependenciesDirty = true;
        makeCurrent(fileRow("app/src/deep/inner.c"));
        (explorer->*each.command)();
        EXPECT_EQ(system->getElementPropertyValue(app, property, configuration), "src/deep/inner.c") << each.property;
        EXPECT_TRUE(row(app)->refreshFlags & ProjectElementItem::RefreshProperties) << each.property;
        EXPECT_FALSE(window->packageDependenciesDirty) << each.property;

        makeCurrent(row(StandardProjectSystem::solutionOf(app)));
        (explorer->*each.command)();
        EXPECT_EQ(system->getElementPropertyValue(system->solution, property, configuration), QString());
    }
    EXPECT_TRUE(ProjectWindow::hasChildElementNamed(app, "src"));
    EXPECT_FALSE(ProjectWindow::hasChildElementNamed(app, "SRC")) << "names compare case-sensitively";
}

// Save As adds ".duz" unless the name ends in it exactly, writes over a read-only file, reports a
// write that fails, and opens what it wrote; cancelling does nothing.
TEST_F(ExplorerItemCommandsTest, SaveSolutionAsWritesTheChosenFileAndOpensIt)
{
    // Save As writes the copy sorted whatever the sort setting says.
    EnvironmentPropertyValue *sortSetting = environmentSetting(QStringLiteral("Environment/Sort Project File"));
    ASSERT_NE(sortSetting, nullptr);
    sortSetting->setValue(QStringLiteral("No"));
    system->addFile(system->findProject(system->solution, QStringLiteral("App")), QStringLiteral("second.c"));
    system->addFile(system->findProject(system->solution, QStringLiteral("App")), QStringLiteral("first.c"));
    makeCurrent(fileRow("app/src/main.c"));
    {
        QStringList seen;
        auto steps = chooseFile(dir.filePath("copy.DUZ"), &seen);
        explorer->saveProjectFileAs();
        EXPECT_EQ(seen.value(0), "Save Solution As");
    }
    sortSetting->setValue(QStringLiteral("Yes"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("copy.DUZ.duz")));
    {
        QFile copy(dir.filePath("copy.DUZ.duz"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QByteArray text = copy.readAll();
        EXPECT_LT(text.indexOf("first.c"), text.indexOf("second.c"));
        EXPECT_GE(text.indexOf("first.c"), 0);
    }
    EXPECT_EQ(window->projectSystem()->solutionFileName(), dir.filePath("copy.DUZ.duz"));

    system = window->projectSystem();
    makeCurrent(row(system->findProject(system->solution, QStringLiteral("App"))));
    {
        ModalSteps steps({[](QWidget *dialog) { QMetaObject::invokeMethod(dialog, "reject"); }});
        explorer->saveProjectFileAs();
        EXPECT_EQ(steps.done, 1);
    }
    EXPECT_EQ(window->projectSystem()->solutionFileName(), dir.filePath("copy.DUZ.duz")) << "cancelled";

    const QString readOnly = writeTestFile(dir, "locked.duz", "old\n");
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    system = window->projectSystem();
    makeCurrent(row(system->findProject(system->solution, QStringLiteral("App"))));
    {
        // The file dialog asks before it names an existing file.
        ModalSteps steps({typeFileName(readOnly), [](QWidget *box) {
                              auto *question = qobject_cast<QMessageBox *>(box);
                              ASSERT_NE(question, nullptr);
                              question->button(QMessageBox::Yes)->click();
                          }});
        explorer->saveProjectFileAs();
    }
    QFile written(readOnly);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<solution Name=\"Demo\""));
    EXPECT_EQ(window->projectSystem()->solutionFileName(), readOnly);

    system = window->projectSystem();
    makeCurrent(row(system->findProject(system->solution, QStringLiteral("App"))));
    QSignalSpy messages(explorer, &ProjectWindow::message);
    // No file can be made there, not even by root.
    const QString unwritable = QStringLiteral("/proc/lost");
    QStringList reported;
    {
        // The open that follows reports the missing file itself.
        ModalSteps steps({typeFileName(unwritable), [&reported](QWidget *box) {
                              auto *message = qobject_cast<CorvelMessageBox *>(box);
                              reported << (message ? message->text() : box->windowTitle());
                              box->close();
                          }});
        explorer->saveProjectFileAs();
    }
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first().first().toString(), "Can't open " + unwritable + ".duz for writing");
    EXPECT_EQ(reported, QStringList{"The project file '" + unwritable + ".duz' cannot be read."});

}

// The package is proposed in the solution's folder under the solution's base name; the name the
// user types is used as it stands.
TEST_F(ExplorerItemCommandsTest, PackagingProposesTheSolutionsNameAndKeepsTheNameTyped)
{
    makeCurrent(fileRow("app/src/main.c"));
    QStringList seen;
    {
        auto steps = chooseFile(dir.filePath("bundle"), &seen);
        explorer->packageSolution();
    }
    EXPECT_EQ(seen, (QStringList{"Save Package Solution As", dir.filePath("demo.dur")}));
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("bundle"))) << "no suffix is added";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bundle.dur")));
    PackageArchive archive;
    archive.open(dir.filePath("bundle"));
    QStringList members;
    for (const auto &member : archive.files())
        members.append(member->name());
    EXPECT_TRUE(members.contains("demo.duz"));
}
