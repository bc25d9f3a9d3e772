// The tools of the tools files and the web search providers: where they are offered, how their
// commands run, and how the GUI definition declares them.
#include "ToolTestSupport.h"

#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/shell/ExternalTool.h>
#include <gui/shell/InternalTool.h>
#include <gui/shell/ToolHost.h>
#include <gui/shell/WebSearchTool.h>
#include <settings/GUIStringTable.h>
#include <settings/StringProvider.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ToolRun.h>
#include <gtest/gtest.h>

namespace {

// Records what the tools ask of the main window.
class RecordingHost : public ToolHost
{
public:
    // The tools are never handed a host; they reach the installed one. A test that runs a tool
    // therefore makes its host first, and the destructor takes it out again so that no later test
    // reaches a destroyed object.
    RecordingHost() { install(this); }
    ~RecordingHost() override { install(nullptr); }
    const SystemMacros *systemMacros() override { return &macros; }
    // Stays empty unless a test sets it; the runs on a single file work in this folder.
    QString solutionDirectory() override { return directory; }
    void registerLog(const QString &name, BuildLog *log) override
    {
        // Both lists grow together, so the size of logs tells how many pages were made, not how
        // many runs there were. The logs are kept as plain pointers and are not deleted here.
        registered << name;
        logs << log;
    }
    void showLog(const QString &name) override { shown << name; }
    void showOutputFile(const QString &path) override { outputs << path; }
    void searchWeb(const QString &query) override { searches << query; }

    SystemMacros macros;
    QString directory;
    QStringList registered, shown, outputs, searches;
    QList<BuildLog *> logs;
};

// Every message text of the log, depth first.
QStringList texts(const BuildLogItem *item)
{
    // The item passed in is left out and each child comes right before its own descendants: a root
    // holding A, with B inside it, and then C gives A, B, C.
    QStringList all;
    for (int i = 0; i < item->childCount(); ++i)
        all << item->child(i)->messageText() << texts(item->child(i));
    return all;
}

// The output lines of the log's text page, the echoed group lines among them.
QStringList outputLines(const BuildLog *log)
{
    // The escape sequence and the line break are removed as one piece, which leaves plain text to
    // compare with what a command printed.
    QStringList lines;
    for (const BuildLogTextLine &line : log->textLines())
        if (line.lineClass == 2)
            lines << QString(line.text).remove(QStringLiteral("\x1b[0m\n"));
    return lines;
}

// The builder with the definition document, whose string table the tools read their texts from.
struct Definition {
    // The order of these members counts: the string table is a reference into the builder, so the
    // builder is made before it and must live as long as the table is used.
    QTemporaryDir dir;
    std::unique_ptr<GUIBuilder> builder = std::make_unique<GUIBuilder>(nullptr);
    GUIStringTable &strings = builder->strings();
    // Uses EXPECT because the fatal assertions of GoogleTest return from the function and cannot
    // stand in a constructor. The loaders called in the tests are static and take no document, so
    // this object has to exist before them.
    explicit Definition(const QString &xml)
    {
        const QString file = dir.filePath("corvel.xml");
        EXPECT_TRUE(writeWholeFile(file, xml.toUtf8()));
        EXPECT_TRUE(builder->loadGuiFile(file));
    }
};

// Takes the match first, while the tool's constructor wants the commands before it. Without
// commands the tool serves for checking where it is offered; "Linting" is the word its log lines
// begin with.
ExternalTool *lintTool(QObject *owner, const QString &match, const QString &commands = QString(),
                       const QString &output = QString())
{
    return new ExternalTool(QPixmap(), owner, "Tool.Lint", "Linting", commands, match, output);
}

} // namespace

TEST(ExternalTool, IsOfferedForLocationsWhoseWholeUrlMatches)
{
    // An empty match accepts any location but not an empty one. Patterns may be split by ";" or by
    // a blank, and each must cover the whole name: "*.c" takes a.c but not a.cxx.
    QObject owner;
    const struct {
        const char *match, *url;
        bool offered;
    } cases[] = {
        {"", "https://example.org/manual.html", true},
        {"", "", false},
        {"*.c;*.cpp", "/src/a.c", true},
        {"*.c;*.cpp", "/src/a.h", false},
        {"*.c;*.cpp", "/src/a.cxx", false},
        {"*.c *.h", "/src/a.h", true},
        {"*.c *.h", "/src/a.c", true},
    };
    for (const auto &c : cases) {
        ExternalTool *tool = lintTool(&owner, c.match);
        tool->setBookmark(Bookmark(c.url, 1, 0, QString(), 1));
        EXPECT_EQ(tool->isEnabled(), c.offered) << c.match << " " << c.url;
    }
}

TEST(ExternalTool, ElementsAreOfferedByWholeNamesButATreeRunFindsThePatternInsideNames)
{
    // The files sit in a folder inside the project, so both the offer and the count have to look
    // below the element they are given.
    QObject owner;
    std::unique_ptr<ProjectElement> project(addElement(nullptr, "project"));
    ProjectElement *folder = addElement(project.get(), "folder");
    for (const char *name : {"/app/a.c", "/app/a.cpp", "/app/a.cxx", "/app/a.h"})
        addElement(folder, "file", name);
    std::unique_ptr<ProjectElement> empty(addElement(nullptr, "folder"));
    // The two columns follow different rules. "*.c;*.cpp" counts 3, because ".c" is also found
    // inside a.cpp and a.cxx. "*.c *.h" is offered, since the offer splits at the blank, but
    // counts 0, since the count does not.
    const struct {
        const char *match;
        bool offered;
        int taken;
    } cases[] = {
        {"", true, 4},
        {"*.c;*.cpp", true, 3},
        {"*.c *.h", true, 0},
        {"*.py", false, 0},
    };
    for (const auto &c : cases) {
        ExternalTool *tool = lintTool(&owner, c.match);
        tool->setElement(project.get(), "Debug");
        EXPECT_EQ(tool->isEnabled(), c.offered) << c.match;
        EXPECT_EQ(tool->countItems(project.get()), c.taken) << c.match;
        // The same tool goes on to the empty folder, so the state left by the project must not
        // linger. Even the empty match is not enough without a file.
        tool->setElement(empty.get(), "Debug");
        EXPECT_FALSE(tool->isEnabled()) << "an element without files";
    }
}

TEST(ExternalTool, ARunOnAFilePassesEachFileNameAsOneArgumentAndShowsTheOutputFile)
{
    RecordingHost host;
    QTemporaryDir directory;
    host.directory = directory.path();
    // Blanks, a quote, a ";" and a redirection in the name must not change the command.
    const QString input = directory.filePath("my \"odd\";>name.c");
    {
        // The inner block closes the file, so its content is on disk before the command copies it.
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("int x;\n");
    }
    QObject owner;
    // The blank lines around the command are part of the test. $(InputBaseName) drops just the
    // extension, so the output keeps the odd characters and ends in ".i".
    ExternalTool *tool = lintTool(&owner, "*.c", "\n  cp $(InputPath) $(OutputPath)\n  ", "$(InputBaseName).i");
    tool->setBookmark(Bookmark(input, 1, 0, QString(), 1));
    tool->execute();

    const QString written = directory.filePath("my \"odd\";>name.i");
    EXPECT_TRUE(QFileInfo::exists(written));
    // The input and its copy make two. A ">" that reached a shell unquoted would have made another
    // file.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files).size(), 2) << "nothing else was written";
    EXPECT_EQ(host.outputs, QStringList(written));
    ASSERT_EQ(host.logs.size(), 1);
    EXPECT_EQ(host.registered, QStringList(tool->text()));
    EXPECT_EQ(host.shown, QStringList(tool->text()));
    // The group line carries the full path, and the "Finished" line that a project run ends with
    // is absent.
    EXPECT_EQ(texts(host.logs[0]->root()), QStringList("Linting " + input)) << "no success line for a file";

    // This file does not exist, so the copy fails and gone.i is never made. The run goes to the
    // page registered by the first one.
    tool->setBookmark(Bookmark(directory.filePath("gone.c"), 1, 0, QString(), 1));
    tool->execute();
    EXPECT_EQ(host.logs.size(), 1) << "the page is made once";
    EXPECT_EQ(host.outputs.size(), 1) << "a missing output file opens nothing";
}

TEST(ExternalTool, ARunOnAProjectGetsTheDefinesAndIncludesOfEachFile)
{
    RecordingHost host;
    ToolSolution solution(2);
    // Covers the kinds of options that are told apart: "-D" options become the defines, "-isystem"
    // options become includes written with "-I", even when no folder follows, and "-O2" goes to
    // neither.
    solution.system->options = QStringList{"-DNAME=\"a b\"", "-DPLAIN", "-isystem/usr/include", "-isystem", "-O2"};
    QObject owner;
    // printf repeats its format until its arguments are used up, so each argument it receives
    // shows as a bracketed line of its own. That makes the splitting into arguments visible.
    ExternalTool *tool = lintTool(&owner, "*.c", "printf [%s]\\n $(DEFINES) $(INCLUDES) -x$(DEFINES)");
    tool->setElement(solution.project(), "Debug");
    tool->execute();
    ASSERT_EQ(host.logs.size(), 1);
    EXPECT_EQ(texts(host.logs[0]->root()), QStringList({"Linting 'App' in configuration 'Debug'", "Linting f0.c",
                                                        "Linting f1.c", "Finished Linting"}));
    // A macro standing alone spreads into one argument for each option, and the blank in "a b"
    // does not split it. Glued to "-x", the whole list stays one argument, with its quotes
    // escaped. That makes five lines for each file.
    const QStringList perFile = {"[-DNAME=\"a b\"]", "[-DPLAIN]", "[-I/usr/include]", "[-I]",
                                 "[-x\\\"-DNAME=\\\"a b\\\"\\\" -DPLAIN]"};
    EXPECT_EQ(outputLines(host.logs[0]), QStringList("Linting 'App' in configuration 'Debug'") + perFile + perFile);
    // Two steps, one for each file of the project.
    EXPECT_EQ(host.logs[0]->root()->child(1)->doneSteps, 2);

    // A second tool gets a log page of its own. The program cannot be started, and the failure on
    // the first file does not keep the second from being tried.
    ExternalTool *missing = new ExternalTool(QPixmap(), &owner, "Tool.Missing", "Running",
                                             "/nonexistent/lint $(InputPath)", "", "");
    missing->setElement(solution.project(), "Debug");
    missing->execute();
    ASSERT_EQ(host.logs.size(), 2);
    EXPECT_EQ(texts(host.logs[1]->root()).count("Error starting process /nonexistent/lint"), 2)
        << "each file is tried";
}

TEST(ExternalTool, AFileRunWorksInTheSolutionsFolderAndAProjectRunInTheProjectsFolder)
{
    RecordingHost host;
    QTemporaryDir solutionFolder, elsewhere;
    // pwd may print the path with symbolic links resolved, so the expected folder is made
    // canonical too.
    host.directory = QDir(solutionFolder.path()).canonicalPath();
    QObject owner;
    ExternalTool *tool = lintTool(&owner, "", "pwd");
    // The file lies outside the solution's folder, so the printed folder cannot be the file's own.
    // The file need not exist, as pwd never opens it.
    tool->setBookmark(Bookmark(elsewhere.filePath("a.c"), 1, 0, QString(), 1));
    tool->execute();
    ASSERT_EQ(host.logs.size(), 1);
    EXPECT_EQ(outputLines(host.logs[0]).count(host.directory), 1);

    ToolSolution solution(2);
    const QString project = QDir(solution.directory.path()).canonicalPath();
    tool->setElement(solution.project(), "Debug");
    tool->execute();
    // The command runs once for each of the two files, so the project's folder is printed twice.
    // It goes to the same page as before, emptied first.
    EXPECT_EQ(outputLines(host.logs[0]).count(project), 2) << "once for each file";
    EXPECT_EQ(outputLines(host.logs[0]).count(host.directory), 0) << "the page was cleared";
}

TEST(GUIBuilderTools, EveryItemOfEveryToolsElementBecomesAToolWithItsValues)
{
    Definition definition("<corvel><tools>\n"
                          "  <item name=\"Tool.A\"><text>Alpha</text><menu>&amp;Alpha</menu><match>*.c</match>"
                          "<message>Linting</message><commands><sub>inner</sub>tail</commands>"
                          "<output>$(InputBaseName).o</output></item>\n"
                          "  <other name=\"Tool.Ignored\"/>\n"
                          "  <item><message>Nameless</message></item>\n"
                          "</tools>"
                          "<if><tools><item name=\"Tool.A\"><text>Again</text><commands>\n      run\t\n    </commands></item></tools></if>"
                          "</corvel>");
    QList<Tool *> list;
    GUIBuilder::loadExternalTools(list);
    // The three are Tool.A, the item without a name and the second Tool.A, whose tools element
    // sits inside an "if". The element called "other" makes no tool.
    ASSERT_EQ(list.size(), 3);
    auto *first = qobject_cast<ExternalTool *>(list[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), "Tool.A");
    EXPECT_EQ(first->text(), "Alpha");
    EXPECT_EQ(first->menuText(), "&Alpha");
    EXPECT_EQ(first->match, "*.c");
    EXPECT_EQ(first->output, "$(InputBaseName).o");
    EXPECT_EQ(first->commands, "") << "a value that starts with an element is empty";
    // The texts are stored under the item's name and the path of elements below it, joined by
    // dots, so the nested text has its own key. An item without a name leaves a key that starts
    // with the dot.
    EXPECT_EQ(definition.strings.lookupString("Tool.A.commands.sub"), "inner");

    auto *nameless = qobject_cast<ExternalTool *>(list[1]);
    EXPECT_EQ(nameless->text(), "");
    EXPECT_EQ(definition.strings.lookupString(".message"), "Nameless");

    auto *again = qobject_cast<ExternalTool *>(list[2]);
    EXPECT_EQ(again->text(), "Again");
    // Trimming from the end takes the blanks and the line break and stops at the tab. The match
    // survives because both items write to the same keys, and the second brings no match to
    // replace the first.
    EXPECT_EQ(again->commands, "run\t") << "blanks and line breaks around a text go, a tab stays";
    EXPECT_EQ(again->match, "*.c") << "a later item of the name keeps what it does not replace";
    EXPECT_EQ(first->commands, "") << "each tool keeps the values it was made with";
    // The tools in the list are the caller's to delete.
    qDeleteAll(list);
}

TEST(GUIBuilderTools, SearchProvidersSearchWithTheirQueryAndAreAlwaysOffered)
{
    RecordingHost host;
    Definition definition("<corvel><searchproviders>"
                          "<item name=\"FindUsingX\"><menu>Using &amp;X</menu>"
                          "<query>https://x.example/?q=%1</query></item>"
                          "<item name=\"FindUsingY\"><query>https://y.example/%1</query></item>"
                          "</searchproviders></corvel>");
    QList<Tool *> providers;
    GUIBuilder::loadSearchProviders(providers);
    ASSERT_EQ(providers.size(), 2);
    auto *x = qobject_cast<WebSearchTool *>(providers[0]);
    ASSERT_TRUE(x);
    EXPECT_TRUE(qobject_cast<InternalTool *>(x)) << "a search provider is one of the IDE's own tools";
    EXPECT_EQ(x->menuText(), "Using &X");
    EXPECT_EQ(x->query, "https://x.example/?q=%1");
    // Enabled although no location or element was ever set, unlike the tools from the tools files.
    EXPECT_TRUE(x->isEnabled());
    x->activate();
    providers[1]->activate();
    // The query reaches the host with its "%1" still in place; filling in the search text is left
    // to the host.
    EXPECT_EQ(host.searches, QStringList({"https://x.example/?q=%1", "https://y.example/%1"}));
    qDeleteAll(providers);
}
