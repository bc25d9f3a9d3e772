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
#include <gui/actions/Actions.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/q3/Q3TextEdit.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <mainwindow/MainWindowGlobals.h>

#include <QFileDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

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

// The words of a command line as a shell reads them: blanks separate, quotes group, a backslash
// outside single quotes takes the next character as it is.
QStringList shellWords(const QString &line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else if (c == '\\' && quote == '"' && i + 1 < line.size())
                word += line.at(++i);
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line.at(++i);
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

// A compile command by what it says about the code: its definitions, include folders (relative
// ones taken from the folder it runs in) and other flags, each sorted. The compiler's bookkeeping
// (messages, dependency and output files, the source itself) is left out: it differs between a
// compiler proper and a driver and says nothing about the code.
struct CompileLine
{
    QStringList definitions;
    QStringList includes;
    QStringList flags;

    static CompileLine of(const QStringList &words, const QString &directory)
    {
        static const QStringList withArgument{"-MD", "-MQ", "-MT", "-MF", "-o"};
        CompileLine line;
        for (int i = 1; i < words.size(); ++i) {
            const QString &word = words.at(i);
            // A compiler proper's -MD names its file; a driver's stands alone.
            if (withArgument.contains(word) && !(word == "-MD" && !words.first().endsWith("/cc1") &&
                                                 !words.first().endsWith("/cc1plus")))
                ++i;
            else if (word.startsWith("-D"))
                line.definitions.append(word.mid(2));
            else if (word.startsWith("-I"))
                line.includes.append(QDir::cleanPath(QDir(directory).absoluteFilePath(word.mid(2))));
            else if (word != "-MD" && word != "-quiet" && word != "-c" && !word.startsWith("-fmessage-length") &&
                     !word.startsWith("-fdiagnostics") && !word.startsWith('/'))
                line.flags.append(word);
        }
        return line;
    }
    // The same code options, whatever their order: the two tools list them differently.
    bool operator==(const CompileLine &other) const
    {
        return sorted(definitions) == sorted(other.definitions) && sorted(includes) == sorted(other.includes) &&
               sorted(flags) == sorted(other.flags);
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
};

std::ostream &operator<<(std::ostream &stream, const CompileLine &line)
{
    return stream << "-D " << line.definitions.join(' ').toStdString() << " -I " << line.includes.join(' ').toStdString()
                  << " flags " << line.flags.join(' ').toStdString();
}

// The commands of a build's verbose listing that name the source file as a word, split into words.
QList<QStringList> commandsNaming(const QByteArray &listing, const QString &source)
{
    QList<QStringList> commands;
    for (const QString &line : QString::fromLocal8Bit(listing).split('\n')) {
        const QStringList words = shellWords(line.mid(line.indexOf(']') + 1));
        if (words.contains(source))
            commands.append(words);
    }
    return commands;
}

// The code options of the one command of the listing that compiles the source.
CompileLine compileOf(const QByteArray &listing, const QString &source, const QString &directory)
{
    const QList<QStringList> commands = commandsNaming(listing, source);
    EXPECT_EQ(commands.size(), 1) << source.toStdString() << "\n" << listing.constData();
    return commands.isEmpty() ? CompileLine{{"missing"}, {}, {}} : CompileLine::of(commands.first(), directory);
}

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
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
        startArmProject("cmake_minimum_required(VERSION 3.20)\nproject(demo C)\nadd_library(app STATIC)\n");
    }
    // The CMake file with its head for the cross compilers and an empty managed region, read by the explorer.
    void startArmProject(const QByteArray &head)
    {
        writeTestFile(dir, "toolchain.cmake",
                      "set(CMAKE_SYSTEM_NAME Generic)\nset(CMAKE_SYSTEM_PROCESSOR arm)\n"
                      "set(CMAKE_C_COMPILER arm-none-eabi-gcc)\nset(CMAKE_CXX_COMPILER arm-none-eabi-g++)\n"
                      "set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)\n");
        writeTestFile(dir, "app/CMakeLists.txt", head + "# managed begin\n# managed end\n");
        explorer->loadCMakeLists();
    }
    // The region's three lists, as the options dialog takes them.
    void setCompileLists(const QStringList &definitions, const QStringList &includes, const QStringList &options)
    {
        ModalSteps edit({[&](QWidget *shown) {
            auto *dialog = qobject_cast<CMakeListsDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            dialog->definitionsEdit->setText(definitions.join('\n'));
            dialog->includeDirectoriesEdit->setText(includes.join('\n'));
            dialog->optionsEdit->setText(options.join('\n'));
            QMetaObject::invokeMethod(dialog, "accept");
        }});
        explorer->listView()->setCurrentItem(appRow());
        explorer->editCMakeListsOptions();
    }
    // The solution in the folder built from scratch by the installed tembrel, its commands listed.
    // tembrel shows the words as given, and the output folders ("app Debug") hold a blank: here
    // that blank is escaped, so the listing reads as shell words.
    PeerResult buildWithTembrel(const QString &folder, const char *solution, const char *configuration)
    {
        PeerResult tembrel = runPeerProgram(
            QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tembrel"),
            {"-echo", "-rebuild", "-threadnum", "1", "-config", configuration, solution}, folder);
        EXPECT_EQ(tembrel.exitCode, 0) << tembrel.output.constData() << tembrel.errors.constData();
        const QByteArray outputFolder = QByteArray(" ") + configuration + '/';
        tembrel.output.replace(outputFolder, '\\' + outputFolder);
        return tembrel;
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
    EXPECT_EQ(explorer->cmakeSuffix, QString::fromUtf8(kTail));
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
    EXPECT_TRUE(listsText().endsWith(QString::fromUtf8(kTail)));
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
                 {"project(demo)\n# managed begin\ntarget_sources(app PRIVATE a.c)\n", true},
                 // An end marker before the start marker closes no region.
                 {"project(demo)\n# managed end\n# managed begin\ntarget_sources(app PRIVATE a.c)\n", true}};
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

// A file an older tool wrote in Latin-1 is written back in Latin-1, byte for byte outside the region,
// until it must hold a name beyond Latin-1: then it becomes UTF-8, as CMake reads it.
TEST_F(ExplorerCMakeListsTest, ALatin1FileStaysLatin1UntilANameNeedsUtf8)
{
    QFile written(lists);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray latin1 = written.readAll();
    written.close();
    latin1.replace("\xc3\xa4", "\xe9");
    writeTestFile(dir, "app/CMakeLists.txt", latin1);
    explorer->listView()->setCurrentItem(fileRow("main.c"));
    explorer->removeFileFromCMakeLists();
    auto bytes = [this] {
        QFile file(lists);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(bytes().endsWith("# written by hand \xe9\n")) << bytes().toStdString();
    EXPECT_FALSE(bytes().contains("main.c"));

    const QString name = QStringLiteral("\u6570\u636e\u2192.c");
    QFile source(dir.filePath("app/" + name));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int data;\n");
    source.close();
    addExisting(dir.filePath("app/" + name));
    EXPECT_TRUE(region().contains(" " + name + ")")) << region().toStdString();
    EXPECT_TRUE(listsText().endsWith("# written by hand \u00e9\n")) << listsText().toStdString();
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
    const PeerResult tembrel = buildWithTembrel(dir.filePath("peer"), "demo.duz", "Debug");
    const CompileLine compile = compileOf(tembrel.output, dir.filePath("peer/app/calc.c"), dir.filePath("peer/app"));
    EXPECT_TRUE(compile.definitions.contains("LEVEL=2"));
    EXPECT_EQ(compile.includes, QStringList({dir.filePath("peer/app/inc")}));

    startArmLibrary();
    addExisting(dir.filePath("app/calc.c"));
    setCompileLists(compile.definitions, {"inc"}, compile.flags);
    const QString build = dir.filePath("build");
    const QMap<QString, QStringList> cmake = configure(build);
    EXPECT_EQ(cmake.value("target_sources"), QStringList({"calc.c"}));
    EXPECT_EQ(cmake.value("target_compile_options"), compile.flags);
    const PeerResult ninja = runPeerProgram("ninja", {"-v"}, build);
    ASSERT_EQ(ninja.exitCode, 0) << ninja.output.constData() << ninja.errors.constData();
    // The same options, the include folder being the copy's.
    CompileLine expected = compile;
    expected.includes = QStringList{dir.filePath("app/inc")};
    EXPECT_EQ(compileOf(ninja.output, dir.filePath("app/calc.c"), build), expected);

    const QByteArray ours = code(dir.filePath("peer/app/Lib Debug/calc.o"));
    EXPECT_FALSE(ours.isEmpty());
    EXPECT_EQ(code(build + "/CMakeFiles/app.dir/calc.c.obj"), ours);
}

// The example solution (a library and a program using it, with options per configuration) built by
// tembrel, and again by cmake and ninja from a CMake file whose head declares the library and the
// link as a user writes them and whose region the explorer wrote from tembrel's compile of the
// program: each source is compiled with the same definitions, include folders and flags, and the
// linked programs' code is the same, in both configurations.
TEST_F(ExplorerCMakeListsTest, TheExampleLinksToTheSameProgramThroughCMakeAsThroughTembrel)
{
    const QString libraries = QStringLiteral(QUENMARK_INSTALL_DIR "/lib");
    if (QDir(libraries).entryList({"libc_*.a"}).isEmpty())
        GTEST_SKIP() << "the cross-built target library is not installed";
    const QString peer = dir.filePath("peer");
    ASSERT_EQ(runPeerProgram("cp", {"-r", QUENMARK_SOURCE_DIR "/examples/hello", peer}, dir.path()).exitCode, 0);
    const QString main = peer + "/app/main.c", counter = peer + "/app/counter.cpp", format = peer + "/format/format.c";
    for (const char *configuration : {"Debug", "Release"}) {
        SCOPED_TRACE(configuration);
        const PeerResult tembrel = buildWithTembrel(peer, "hello.duz", configuration);
        const CompileLine mainLine = compileOf(tembrel.output, main, peer + "/app");
        const CompileLine counterLine = compileOf(tembrel.output, counter, peer + "/app");
        const CompileLine formatLine = compileOf(tembrel.output, format, peer + "/format");
        ASSERT_FALSE(mainLine.definitions.isEmpty());
        // The link: its options, the linker script copied where no blank is in its path, the libraries.
        QStringList link;
        for (const QString &line : QString::fromLocal8Bit(tembrel.output).split('\n'))
            if (line.contains("--start-group"))
                link = shellWords(line);
        ASSERT_FALSE(link.isEmpty()) << tembrel.output.constData();
        const QString script = dir.filePath(QStringLiteral("%1.ld").arg(configuration));
        QStringList linkOptions, linkLibraries;
        for (int i = 1; i < link.size(); ++i) {
            const QString &word = link.at(i);
            if (word == "-Map" || word == "-o")
                ++i;
            else if (word.startsWith("-T"))
                ASSERT_TRUE(QFile::copy(word.mid(2), script)) << word.toStdString();
            else if (word.startsWith(libraries))
                linkLibraries.append(word);
            else if (word.startsWith('-') && !word.endsWith("-group"))
                linkOptions.append(word);
        }
        ASSERT_FALSE(linkLibraries.isEmpty());
        linkOptions.append("-T" + script);
        QStringList cppOnly = counterLine.flags;
        for (const QString &flag : mainLine.flags)
            cppOnly.removeOne(flag);

        startArmProject(
            ("cmake_minimum_required(VERSION 3.20)\nproject(hello C CXX)\n"
             "add_library(format STATIC " + format + ")\n"
             "target_compile_definitions(format PRIVATE " + formatLine.definitions.join(' ') + ")\n"
             "target_include_directories(format PRIVATE " + formatLine.includes.join(' ') + ")\n"
             "target_compile_options(format PRIVATE " + formatLine.flags.join(' ') + ")\n"
             "add_executable(app)\n"
             "set_source_files_properties(" + counter + " PROPERTIES COMPILE_OPTIONS \"" + cppOnly.join(';') + "\")\n"
             "set(CMAKE_CXX_LINK_EXECUTABLE \"" + link.first() +
             " <LINK_FLAGS> -o <TARGET> --start-group <OBJECTS> <LINK_LIBRARIES> --end-group\")\n"
             "set_target_properties(app PROPERTIES LINKER_LANGUAGE CXX SUFFIX .elf LINK_FLAGS \"" +
             linkOptions.join(' ') + "\")\n"
             "target_link_libraries(app PRIVATE format " + linkLibraries.join(' ') + ")\n")
                .toLocal8Bit());
        for (const QString &source : {main, counter})
            addExisting(source);
        setCompileLists(mainLine.definitions, mainLine.includes, mainLine.flags);

        const QString build = dir.filePath(QStringLiteral("build-%1").arg(configuration));
        EXPECT_EQ(configure(build).value("target_sources"), QStringList({main, counter}));
        const PeerResult ninja = runPeerProgram("ninja", {"-v"}, build);
        ASSERT_EQ(ninja.exitCode, 0) << ninja.output.constData() << ninja.errors.constData();
        EXPECT_EQ(compileOf(ninja.output, main, build), mainLine);
        EXPECT_EQ(compileOf(ninja.output, counter, build), counterLine);
        EXPECT_EQ(compileOf(ninja.output, format, build), formatLine);

        const QByteArray ours = code(peer + QStringLiteral("/app/Hello %1/Hello.elf").arg(configuration));
        EXPECT_GT(ours.size(), 1000);
        EXPECT_EQ(code(build + "/app.elf"), ours);
    }
}

// "RunCMakeDialog" loads a solution again when its load command makes it (from the CMake files);
// a solution kept by hand is left as it is.
TEST_F(ExplorerCMakeListsTest, ARewrittenFileLoadsASolutionThatItsLoadCommandMakesAgain)
{
    ASSERT_NE(ideActions->actionByName("RunCMakeDialog"), nullptr);
    ProjectElement *kept = system->solution;
    explorer->writeCMakeLists(Path(lists));
    QApplication::processEvents();
    EXPECT_EQ(window->projectSystem()->solution, kept);

    const QString marker = dir.filePath("loaded");
    window->openSolution(writeTestFile(dir, "made.duz",
                                       QByteArray(kSolution).replace("version=\"2\"",
                                                                     "version=\"2\" load_command=\"touch loaded\"")),
                         false);
    system = window->projectSystem();
    ASSERT_TRUE(QFile::remove(marker)) << "the load ran the command";
    ProjectElement *made = system->solution;
    addExisting(dir.filePath("app/extra.c"));
    EXPECT_FALSE(QFileInfo::exists(marker)) << "not while the command that wrote the file runs";
    for (int wait = 0; wait < 100 && !QFileInfo::exists(marker); ++wait)
        QTest::qWait(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
    system = window->projectSystem();
    EXPECT_NE(system->solution, made);
    EXPECT_EQ(explorer->cmakeSources, QStringList({"main.c", "util.c", "extra.c"})) << "the file is read again";
}
