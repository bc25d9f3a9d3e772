// The explorer over a solution bound to a CMake file: reading the managed region, writing it back,
// and the commands that add, create and remove sources and edit the compile options.
#include <mainwindow/tests/window/MessageBoxAnswer.h>
#include "ExplorerMenuTexts.h"

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <WindowScreenshot.h>

#include <project/import/tests/CMakeCodeModel.h>
#include <projectexplorer/CMakeListsDialog.h>
#include <projectexplorer/NewFileDialog.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>

#include <editor/widget/CodeEdit.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/q3/Q3TextEdit.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QFileDialog>
#include <QRegularExpression>
#include <QMenu>
#include <QSignalSpy>

namespace {

const char kSolution[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" target="0" version="2" cmakelists_file_name="app/CMakeLists.txt"
  cmakelists_start_section="# managed begin" cmakelists_end_section="# managed end" cmakelists_project=";Demo;;App">
  <configuration Name="Common"/>
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable"/>
    <file file_name="main.c"/>
    <file file_name="util.c"/>
    <file file_name="other.c"/>
  </project>
</solution>
)";

const char kHead[] = "cmake_minimum_required(VERSION 3.20)\nproject(demo C)\n# managed begin";
const char kTail[] = "# managed end\n# written by hand \xc3\xa4\n";

class ExplorerCMakeListsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        explorer = new ProjectWindow(window.get());
        QDir(dir.path()).mkpath("app");
        for (const char *name : {"app/main.c", "app/util.c", "app/other.c", "app/extra.c"})
            writeTestFile(dir, name, "int x;\n");
        lists = writeTestFile(dir, "app/CMakeLists.txt",
                              QByteArray(kHead) +
                                  "\ntarget_sources(app PRIVATE main.c util.c)\n"
                                  "target_compile_definitions(app PRIVATE -DNAME=1 VERSION=${PROJECT_VERSION})\n"
                                  "target_link_libraries(app PRIVATE m)\n"
                                  "TARGET_SOURCES(app PRIVATE big.c)\n"
                                  "target_sources(lib PRIVATE lib.c) # another target\n"
                                  "target_compile_options(app PRIVATE -Wall \"-DTEXT=\\\"a b\\\"\")\n" +
                                  kTail);
        window->openSolution(writeTestFile(dir, "demo.duz", kSolution), false);
        system = window->projectSystem();
        ASSERT_NE(system, nullptr);
    }

    ProjectElementItem *appRow()
    {
        return explorer->itemForElement(system->findProject(system->solution, QStringLiteral("App")));
    }
    ProjectElementItem *fileRow(const char *name)
    {
        return ProjectElementItem::childByText(appRow(), QString::fromLatin1(name));
    }
    QString listsText()
    {
        QFile file(lists);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    QString region()
    {
        const QString text = listsText();
        const int start = text.indexOf("# managed begin") + int(strlen("# managed begin"));
        return text.mid(start, text.indexOf("# managed end") - start);
    }
    QStringList menuFor(ProjectElementItem *item) { return contextMenuTexts(explorer, item); }
    // Adds the file through "Add Existing File", answering the file dialog with its path.
    void addExisting(const QString &path)
    {
        ModalSteps steps({[path](QWidget *shown) {
            auto *chooser = qobject_cast<QFileDialog *>(shown);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->windowTitle(), "Add File");
            enterFileName(chooser, path);
            QMetaObject::invokeMethod(chooser, "accept");
        }});
        explorer->listView()->setCurrentItem(appRow());
        explorer->addExistingFileToCMakeLists();
    }
    // A static library "app" for the cross compiler with an empty managed region, read by the explorer.
    void startArmLibrary()
    {
        writeTestFile(dir, "toolchain.cmake",
                      "set(CMAKE_SYSTEM_NAME Generic)\nset(CMAKE_SYSTEM_PROCESSOR arm)\n"
                      "set(CMAKE_C_COMPILER arm-none-eabi-gcc)\nset(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)\n");
        writeTestFile(dir, "app/CMakeLists.txt",
                      "cmake_minimum_required(VERSION 3.20)\nproject(demo C)\nadd_library(app STATIC)\n"
                      "# managed begin\n# managed end\n");
        explorer->loadCMakeLists();
    }
    QMap<QString, QStringList> configure(const QString &build)
    {
        return cmakeCodeModel(dir.filePath("app"), build,
                              {"-DCMAKE_TOOLCHAIN_FILE=" + dir.filePath("toolchain.cmake")});
    }
    // The bytes of an object's code sections.
    QByteArray code(const QString &object)
    {
        const QString out = object + ".text";
        runPeerProgram("arm-none-eabi-objcopy", {"-O", "binary", "-j", ".text*", object, out}, dir.path());
        QFile section(out);
        return section.open(QIODevice::ReadOnly) ? section.readAll() : QByteArray("missing");
    }

    QTemporaryDir dir;
    QString lists;
    ProjectWindow *explorer = nullptr;
    StandardProjectSystem *system = nullptr;
};

} // namespace

TEST_F(ExplorerCMakeListsTest, TheRegionIsSplitIntoTheAppTargetsListsAndTheRest)
{
    ASSERT_NE(appRow(), nullptr);
    EXPECT_EQ(appRow()->filePath(), Path(dir.filePath("app/CMakeLists.txt"))) << "empty name parts are skipped";
    EXPECT_EQ(appRow()->iconName(), "CMake");
    EXPECT_EQ(explorer->cmakePrefix, QString::fromLatin1(kHead));
    EXPECT_EQ(explorer->cmakeSuffix, QString::fromLatin1(kTail));
    EXPECT_EQ(explorer->cmakeSources, QStringList({"main.c", "util.c"}));
    EXPECT_EQ(explorer->cmakeDefinitions, QStringList({"-DNAME=1", "VERSION=${PROJECT_VERSION}"}));
    EXPECT_EQ(explorer->cmakeOptions, QStringList({"-Wall", "\"-DTEXT=\\\"a b\\\"\""}));
    EXPECT_TRUE(explorer->cmakeIncludeDirectories.isEmpty());
    // Other commands, the command word in capitals and another target's list keep their tokens.
    EXPECT_EQ(explorer->cmakeOther.mid(0, 6), QStringList({"target_link_libraries", "(", "app", "PRIVATE", "m", ")"}));
    EXPECT_EQ(explorer->cmakeOther.mid(6, 6), QStringList({"TARGET_SOURCES", "(", "app", "PRIVATE", "big.c", ")"}));
    EXPECT_TRUE(explorer->cmakeOther.contains("# another target"));

    // Rebuilt rows get the file again.
    explorer->refreshAll();
    EXPECT_EQ(appRow()->filePath(), Path(dir.filePath("app/CMakeLists.txt")));
}

TEST_F(ExplorerCMakeListsTest, WritingRebuildsTheRegionAndKeepsTheRestOfTheFile)
{
    CodeEdit *editor = window->openTextFile(Path(lists));
    ASSERT_NE(editor, nullptr);
    explorer->writeCMakeLists(Path(lists));
    EXPECT_TRUE(editor->bufferText().contains("target_link_libraries\n(\napp\n"))
        << "an open editor shows the file as written";
    EXPECT_TRUE(listsText().startsWith(QString::fromLatin1(kHead) + "\ntarget_sources(app PRIVATE main.c util.c)\n"
                                       "target_compile_definitions(app PRIVATE -DNAME=1 VERSION=${PROJECT_VERSION})\n"
                                       "target_compile_options(app PRIVATE -Wall \"-DTEXT=\\\"a b\\\"\")\n"
                                       "target_link_libraries\n(\napp\nPRIVATE\nm\n)\n"))
        << listsText().toStdString();
    EXPECT_TRUE(listsText().endsWith(QString::fromLatin1(kTail)));
    // Read again, the file gives the same lists: nothing was lost on the way.
    const QStringList other = explorer->cmakeOther;
    explorer->loadCMakeLists();
    EXPECT_EQ(explorer->cmakeOther, other);
    EXPECT_EQ(explorer->cmakeOptions.size(), 2);

    explorer->cmakeDefinitions.clear();
    explorer->cmakeOptions.clear();
    explorer->cmakeOther.clear();
    explorer->writeCMakeLists(Path(lists));
    EXPECT_EQ(region(), "\ntarget_sources(app PRIVATE main.c util.c)\n\n");
    explorer->cmakeSources.clear();
    explorer->writeCMakeLists(Path(lists));
    EXPECT_EQ(region(), "\ntarget_sources(app PRIVATE )\n\n");
    EXPECT_EQ(QDir(dir.filePath("app")).entryList(QDir::Files).filter("CMakeLists").size(), 1)
        << "no temporary file is left";
}

TEST_F(ExplorerCMakeListsTest, AFileWithoutTheRegionIsNeverRewritten)
{
    const struct {
        QByteArray text;
        bool offersAdding;
    } cases[] = {{"project(demo)\n# managed end\n", false},
                 {"project(demo)\n# managed begin\ntarget_sources(app PRIVATE a.c)\n", true}};
    for (const auto &c : cases) {
        writeTestFile(dir, "app/CMakeLists.txt", c.text);
        explorer->loadCMakeLists();
        // Without the start marker the menu offers only the editor.
        const QStringList menu = menuFor(appRow());
        EXPECT_TRUE(menu.contains("Open CMakeLists.txt in Editor"));
        EXPECT_EQ(menu.contains("Add Existing File To CMakeLists.txt"), c.offersAdding) << c.text.constData();
        QSignalSpy messages(explorer, &ProjectWindow::message);
        explorer->listView()->setCurrentItem(appRow());
        explorer->editCMakeListsOptions();
        explorer->writeCMakeLists(Path(lists));
        EXPECT_EQ(listsText(), QString::fromLatin1(c.text));
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.first().at(0).toString().contains("no region")) << c.text.constData();
    }
    // A solution that names no markers leaves the file alone too.
    writeTestFile(dir, "app/CMakeLists.txt", "project(demo)\n");
    system->solution->removeAttribute("cmakelists_start_section");
    system->solution->removeAttribute("cmakelists_end_section");
    explorer->loadCMakeLists();
    explorer->writeCMakeLists(Path(lists));
    EXPECT_EQ(listsText(), "project(demo)\n");
}

TEST_F(ExplorerCMakeListsTest, TheMenuOffersTheCommandsWhereTheyApply)
{
    const QStringList project = menuFor(appRow());
    for (const char *entry : {"Open CMakeLists.txt in Editor", "Add New File To CMakeLists.txt",
                              "Add Existing File To CMakeLists.txt", "Edit Compile Options In CMakeLists.txt"})
        EXPECT_TRUE(project.contains(entry)) << entry;
    EXPECT_FALSE(project.contains("Cu&t")) << project.join('|').toStdString();
    EXPECT_TRUE(explorer->isListedInCMakeLists(fileRow("main.c")));
    EXPECT_FALSE(explorer->isListedInCMakeLists(fileRow("other.c")));
    EXPECT_TRUE(menuFor(fileRow("main.c")).contains("Remove File From CMakeLists.txt"));
    EXPECT_FALSE(menuFor(fileRow("other.c")).contains("Remove File From CMakeLists.txt"));
}

TEST_F(ExplorerCMakeListsTest, AddingAndRemovingSourcesRewritesTheFile)
{
    for (int i = 0; i < 2; ++i)
        addExisting(dir.filePath("app/extra.c"));
    EXPECT_EQ(explorer->cmakeSources, QStringList({"main.c", "util.c", "extra.c", "extra.c"}))
        << "no duplicate check";
    EXPECT_TRUE(region().startsWith("\ntarget_sources(app PRIVATE main.c util.c extra.c extra.c)\n"));

    // A change saved by hand since the load is kept.
    QString text = listsText();
    text.replace("-DNAME=1", "-DNAME=2");
    writeTestFile(dir, "app/CMakeLists.txt", text.toLatin1());
    explorer->listView()->setCurrentItem(fileRow("main.c"));
    explorer->removeFileFromCMakeLists();
    EXPECT_EQ(explorer->cmakeSources, QStringList({"util.c", "extra.c", "extra.c"}));
    EXPECT_TRUE(region().contains("-DNAME=2"));
    EXPECT_FALSE(region().contains("main.c"));

    const QString before = listsText();
    explorer->listView()->setCurrentItem(fileRow("other.c"));
    explorer->removeFileFromCMakeLists();
    EXPECT_EQ(listsText(), before) << "a file the sources do not list changes nothing";
}

TEST_F(ExplorerCMakeListsTest, ANewFileJoinsTheSources)
{
    explorer->listView()->setCurrentItem(appRow());
    ModalSteps steps({[this](QWidget *shown) {
        auto *dialog = qobject_cast<NewFileDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        saveWindowScreenshot(dialog, "new-file");
        dialog->nameLineEdit()->setText(QStringLiteral("fresh"));
        QMetaObject::invokeMethod(shown, "accept");
    }});
    explorer->addNewFileToCMakeLists();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("app/fresh.c")));
    EXPECT_EQ(explorer->cmakeSources.last(), "fresh.c");
    EXPECT_TRUE(region().contains("main.c util.c fresh.c)"));
}

TEST_F(ExplorerCMakeListsTest, TheOptionsDialogReplacesTheThreeLists)
{
    explorer->listView()->setCurrentItem(appRow());
    ModalSteps steps({[](QWidget *shown) {
        auto *dialog = qobject_cast<CMakeListsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "CMakeLists.txt Options");
        EXPECT_EQ(dialog->definitionsEdit->text(), "-DNAME=1\nVERSION=${PROJECT_VERSION}");
        saveWindowScreenshot(dialog);
        dialog->definitionsEdit->setText("FIRST\n\nTHIRD=3");
        dialog->includeDirectoriesEdit->setText("inc\n  \n");
        dialog->optionsEdit->setText(QString());
        QMetaObject::invokeMethod(dialog, "accept");
    }});
    explorer->editCMakeListsOptions();
    EXPECT_EQ(explorer->cmakeDefinitions, QStringList({"FIRST", "THIRD=3"}));
    EXPECT_EQ(explorer->cmakeIncludeDirectories, QStringList({"inc", "  "})) << "lines are not trimmed";
    EXPECT_TRUE(explorer->cmakeOptions.isEmpty());
    EXPECT_TRUE(region().contains("target_compile_definitions(app PRIVATE FIRST THIRD=3)\n"
                                  "target_include_directories(app PRIVATE inc   )\n"));
    EXPECT_FALSE(region().contains("target_compile_options"));

    const QString before = listsText();
    ModalSteps cancel({[](QWidget *shown) { QMetaObject::invokeMethod(shown, "reject"); }});
    explorer->editCMakeListsOptions();
    EXPECT_EQ(listsText(), before);
}

// What the explorer writes is what cmake reads, and ninja compiles the sources with exactly those
// options: the objects equal those the cross compiler makes from the same lists.
TEST_F(ExplorerCMakeListsTest, CMakeAndNinjaBuildWhatTheRegionSays)
{
    writeTestFile(dir, "app/main.c",
                  "int twice(int x);\nint demo_LEN = 3;\nint main(void) { return twice(NAME) + VALUE; }\n");
    writeTestFile(dir, "app/util.c",
                  "#include \"config.h\"\nint twice(int x) { return x * FACTOR; }\nconst char *text = TEXT;\n");
    QDir(dir.path()).mkpath("app/inc");
    writeTestFile(dir, "app/inc/config.h", "#define FACTOR 2\n");
    startArmLibrary();
    for (const char *source : {"app/main.c", "app/util.c"})
        addExisting(dir.filePath(source));
    ModalSteps options({[](QWidget *shown) {
        auto *dialog = qobject_cast<CMakeListsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->definitionsEdit->setText("NAME=20\nVALUE=${PROJECT_NAME}_LEN\n\"TEXT=\\\"a b\\\"\"");
        dialog->includeDirectoriesEdit->setText("inc");
        dialog->optionsEdit->setText("-mcpu=cortex-m3\n-mthumb\n-Os\n-ffunction-sections");
        QMetaObject::invokeMethod(dialog, "accept");
    }});
    explorer->editCMakeListsOptions();

    const QString build = dir.filePath("build");
    const QMap<QString, QStringList> cmake = configure(build);
    EXPECT_EQ(cmake.value("target_sources"), QStringList({"main.c", "util.c"}));
    EXPECT_EQ(cmake.value("target_include_directories"), QStringList({dir.filePath("app/inc")}));
    QStringList definitions = cmake.value("target_compile_definitions");
    definitions.sort();
    EXPECT_EQ(definitions, QStringList({"NAME=20", "TEXT=\"a b\"", "VALUE=demo_LEN"}));
    EXPECT_EQ(cmake.value("target_compile_options"), QStringList({"-mcpu=cortex-m3", "-mthumb", "-Os",
                                                                  "-ffunction-sections"}));

    const PeerResult ninja = runPeerProgram("ninja", {"-v"}, build);
    ASSERT_EQ(ninja.exitCode, 0) << ninja.output.constData() << ninja.errors.constData();
    // The same compile by hand, with the lists' values as cmake passes them (a variable expanded).
    for (const char *source : {"main", "util"}) {
        const QString object = dir.filePath(QStringLiteral("%1.o").arg(source));
        const PeerResult gcc = runPeerProgram(
            "arm-none-eabi-gcc",
            {"-DNAME=20", "-DTEXT=\"a b\"", "-DVALUE=demo_LEN", "-I" + dir.filePath("app/inc"),
             "-mcpu=cortex-m3", "-mthumb", "-Os", "-ffunction-sections", "-c",
             dir.filePath(QStringLiteral("app/%1.c").arg(source)), "-o", object},
            dir.path());
        ASSERT_EQ(gcc.exitCode, 0) << gcc.errors.constData();
        const QString built = build + QStringLiteral("/CMakeFiles/app.dir/%1.c.obj").arg(source);
        ASSERT_TRUE(QFileInfo::exists(built)) << built.toStdString();
        EXPECT_EQ(code(built), code(object)) << source;
        EXPECT_FALSE(code(object).isEmpty());
    }
}

// A library the suite's own build compiles, then compiled again from a CMake file whose region the
// explorer wrote from that build's definitions, include directories and options: cmake and ninja
// pass the same options and the objects' code is the same.
TEST_F(ExplorerCMakeListsTest, TheRegionBuildsTheSameCodeAsTembrel)
{
    QDir(dir.path()).mkpath("peer/app/inc");
    writeTestFile(dir, "peer/demo.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"demo\" target=\"8\" version=\"2\">\n"
                  "  <configuration Name=\"Common\" arm_core_type=\"Cortex-M3\" "
                  "arm_target_device_name=\"MPS2 AN385\"/>\n"
                  "  <configuration Name=\"Debug\" c_preprocessor_definitions=\"DEBUG;LEVEL=2\" "
                  "gcc_optimization_level=\"Level 1\"/>\n"
                  "  <project Name=\"Lib\">\n    <configuration Name=\"Common\" project_directory=\"app\" "
                  "project_type=\"Library\" c_user_include_directories=\"inc\"/>\n"
                  "    <file file_name=\"calc.c\"/>\n  </project>\n</solution>\n");
    const QByteArray source = "#include \"calc.h\"\nint scale(int x) { return x * FACTOR + LEVEL; }\n";
    for (const char *folder : {"peer/app", "app"}) {
        QDir(dir.path()).mkpath(QString::fromLatin1(folder) + "/inc");
        writeTestFile(dir, (QByteArray(folder) + "/calc.c").constData(), source);
        writeTestFile(dir, (QByteArray(folder) + "/inc/calc.h").constData(), "#define FACTOR 3\n");
    }
    const PeerResult tembrel = runPeerProgram(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tembrel"),
                                              {"-echo", "-rebuild", "-threadnum", "1", "-config", "Debug", "demo.duz"},
                                              dir.filePath("peer"));
    ASSERT_EQ(tembrel.exitCode, 0) << tembrel.output.constData() << tembrel.errors.constData();
    QString compile;
    for (const QString &line : QString::fromLocal8Bit(tembrel.output).split('\n'))
        if (line.contains("/cc1 ") && line.contains("calc.c"))
            compile = line;
    ASSERT_FALSE(compile.isEmpty()) << tembrel.output.constData();
    // The compiler proper's own words (its diagnostics, dependency and output files) stay behind.
    compile.remove(QRegularExpression("'[^']*'"));
    QStringList definitions, includes, options;
    const QStringList words = compile.split(' ', Qt::SkipEmptyParts);
    for (int i = 1; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word.startsWith("-D"))
            definitions.append(word.mid(2));
        else if (word.startsWith("-I"))
            includes.append(word.mid(2));
        else if (word == "-MD" || word == "-MQ" || word == "-o" || word == "-quiet" || word.startsWith("-isystem") ||
                 word.startsWith("-fmessage-length") || word.startsWith("-fdiagnostics") || word.endsWith("calc.c"))
            continue;
        else
            options.append(word);
    }
    EXPECT_TRUE(definitions.contains("LEVEL=2"));
    EXPECT_EQ(includes, QStringList({"inc"}));

    startArmLibrary();
    addExisting(dir.filePath("app/calc.c"));
    ModalSteps edit({[&](QWidget *shown) {
        auto *dialog = qobject_cast<CMakeListsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->definitionsEdit->setText(definitions.join('\n'));
        dialog->includeDirectoriesEdit->setText(includes.join('\n'));
        dialog->optionsEdit->setText(options.join('\n'));
        QMetaObject::invokeMethod(dialog, "accept");
    }});
    explorer->editCMakeListsOptions();

    const QString build = dir.filePath("build");
    const QMap<QString, QStringList> cmake = configure(build);
    EXPECT_EQ(cmake.value("target_sources"), QStringList({"calc.c"}));
    EXPECT_EQ(cmake.value("target_compile_options"), options);
    QStringList cmakeDefinitions = cmake.value("target_compile_definitions");
    cmakeDefinitions.sort();
    definitions.sort();
    EXPECT_EQ(cmakeDefinitions, definitions);
    const PeerResult ninja = runPeerProgram("ninja", {"-v"}, build);
    ASSERT_EQ(ninja.exitCode, 0) << ninja.output.constData() << ninja.errors.constData();
    for (const QString &option : options)
        EXPECT_TRUE(QString::fromLocal8Bit(ninja.output).contains(" " + option + " ")) << option.toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(ninja.output).contains("-I" + dir.filePath("app/inc")));

    const QByteArray ours = code(dir.filePath("peer/app/Lib Debug/calc.o"));
    EXPECT_FALSE(ours.isEmpty());
    EXPECT_EQ(code(build + "/CMakeFiles/app.dir/calc.c.obj"), ours);
}
