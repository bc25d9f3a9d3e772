#include <editor/commands/CodeEditEditing.h>
#include <editor/format/CodeEditFormatting.h>
#include <editor/lsp/tests/HeadlessEditor.h>
#include <editor/lsp/tests/FakeLanguageServer.h>
#include <editor/syntax/CodeSyntaxChecker.h>
#include <base/core/InstallDirectories.h>
#include <base/core/Path.h>
#include <base/core/SystemMacros.h>
#include <base/json/JSONValue.h>
#include <gui/actions/GUIBuilder.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const char messy[] = "int  main( void ){return 0 ;}\nstatic int x=1;\n";

// The formatter keeps a reference to the editor, so editor must stay declared before formatting:
// it is then built first and destroyed last.
class FormattingTest : public ::testing::Test
{
protected:
    FormattingTest() : formatting(editor) { configure(formatting); }
    void configure(CodeEditFormatting &formatter)
    {
        formatter.fileName = dir.filePath("main.c");
        formatter.program = "/usr/bin/clang-format-14";
        formatter.useClangFormatFile = true;
        formatter.linesAtEndOfFile = 0;
        formatter.buildLogError = [this](const QString &text) { buildLog << text; };
    }
    // Fills the line buffer directly instead of editing, so the undo stack stays empty and a test
    // can count the steps that formatting adds.
    void setText(const QString &text) { editor.lines.setLines(text.split('\n')); }
    // Runs and waits for the end; true when the document took the output.
    bool run(bool selected = false)
    {
        QSignalSpy done(&formatting, &CodeEditFormatting::clangFormatFinished);
        formatting.runClangFormat(selected);
        // ASSERT_TRUE would not compile in a function that returns a value. The count is therefore
        // tested again below, before first() is called on a list that may be empty.
        EXPECT_TRUE(waitUntil([&] { return done.count() == 1; }, 30000));
        return done.count() == 1 && done.first().first().toBool();
    }
    QString script(const char *body)
    {
        const QString path = dir.filePath(QStringLiteral("fake-format-%1").arg(++scripts));
        // The file is closed when this object goes out of scope on return, so the script is
        // flushed and no longer open for writing when it is executed.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("#!/bin/sh\n") + body + "\n");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir dir;
    CodeEditEditing editor;
    CodeEditFormatting formatting;
    QStringList buildLog;
    int scripts = 0;
};

QString clangFormatOf(const QString &text, const QString &fileName)
{
    QProcess peer;
    peer.start("/usr/bin/clang-format-14", {"--style=file", "--assume-filename=" + fileName});
    peer.write(text.toUtf8());
    peer.closeWriteChannel();
    peer.waitForFinished(30000);
    return QString::fromUtf8(peer.readAllStandardOutput());
}

} // namespace

TEST_F(FormattingTest, ClangFormatRunsBesideTheEventLoopAndGivesThePeersText)
{
    setText(messy);
    editor.setCaretPosition({1, 3});
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(1);
    QSignalSpy done(&formatting, &CodeEditFormatting::clangFormatFinished);
    formatting.runClangFormat(false);
    // The worker is cleared in a slot that needs the event loop, so this holds even if the program
    // has already ended.
    EXPECT_TRUE(formatting.isFormatting()) << "the call returns before the program ends";
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 30000));
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_GT(ticks, 0) << "the event loop ran meanwhile";
    EXPECT_EQ(editor.text(), clangFormatOf(messy, formatting.fileName));
    // Replacing all lines would move the caret, so the formatter saves its line and column and
    // sets them again.
    EXPECT_EQ(editor.caretPosition(), CodeEditBufferPosition(1, 3));
    // The whole replacement lies within one beginEdit and endEdit pair, so one undo brings back
    // the original.
    EXPECT_EQ(editor.undoStack.size(), 1u);
    editor.undo();
    EXPECT_EQ(editor.text(), messy);
}

TEST_F(FormattingTest, TheProgramIsTheInstallationsClangFormatThroughTheIDEsMacros)
{
    // This must come before the GUIBuilder is created: with no macros to ask, the formatter falls
    // back to the installation directory.
    EXPECT_EQ(CodeEditFormatting(editor).program, QTx::installDirectory() + "/llvm/bin/clang-format");
    SystemMacros macros;
    macros.setMacro("CorvelDir", QStringLiteral("/opt/moved"), QString());
    GUIBuilder builder(&macros);
    EXPECT_EQ(CodeEditFormatting(editor).program, "/opt/moved/llvm/bin/clang-format");
}

TEST_F(FormattingTest, AnUnchangedDocumentMakesNoUndoStep)
{
    // Text that is already formatted comes back identical. The run succeeds, but the formatter
    // skips the edit and reports false.
    setText(clangFormatOf(messy, formatting.fileName));
    EXPECT_FALSE(run());
    EXPECT_TRUE(editor.undoStack.empty());
    EXPECT_FALSE(editor.modified);
}

TEST_F(FormattingTest, LinesAtTheEndOfTheFile)
{
    // The program's output already ends in one newline, so n = 1 adds none and n = 2 adds one.
    // Split at newlines, the text then ends in exactly n empty strings: for 2, the last two are
    // empty and the third from the end is not.
    for (int n : {1, 2}) {
        setText(messy);
        formatting.linesAtEndOfFile = n;
        EXPECT_TRUE(run());
        const QStringList lines = editor.text().split('\n');
        EXPECT_TRUE(lines.last().isEmpty() && lines[lines.size() - n].isEmpty() &&
                    !lines[lines.size() - n - 1].isEmpty())
            << n << ": " << editor.text().toStdString();
    }
}

TEST_F(FormattingTest, SelectedLines)
{
    setText("a\nb\nc\nd\ne\nf\ng\nh\n");
    editor.setSelection({{3, 5}, {7, 0}, CodeEditSelection::Stream});
    EXPECT_EQ(formatting.clangFormatArguments(true),
              QStringList({"--style=file", "--assume-filename=" + formatting.fileName, "--lines=4:7"}));
    formatting.useClangFormatFile = false;
    formatting.styleFilePath = "/s/style";
    EXPECT_EQ(formatting.clangFormatArguments(false).first(), "--style=file:/s/style");

    // With a language server the range ends at the end of the line before.
    FakeLanguageServer fake;
    {
        LanguageServer::Server server("/bin/sh", fake.arguments({}));
        server.initialize();
        HeadlessClient client;
        LanguageServerDocument document(editor, client);
        client.document = &document;
        document.openInLanguageServer(&server, 1, Path(formatting.fileName));
        ASSERT_TRUE(waitUntil([&] { return document.serverStarted(); }, 30000));
        CodeEditFormatting withServer(editor, &document);
        withServer.sourceFormat(4, true);
        EXPECT_FALSE(withServer.isFormatting());
    }
    const QList<QByteArray> bodies = fake.writtenBodies();
    ASSERT_EQ(bodies.size(), 5);
    const JSON::Value request(QString::fromUtf8(bodies[2]));
    EXPECT_EQ(request.findString("method"), "textDocument/rangeFormatting");
    EXPECT_EQ(request.findNumber("params.range.end.line"), 6);
    EXPECT_EQ(request.findNumber("params.range.end.character"), 1);
    EXPECT_EQ(request.findNumber("params.range.start.line"), 3);
}

TEST_F(FormattingTest, WithoutAStartedServerClangFormatFormats)
{
    // A start that failed: a request sent to it would never be answered.
    setText(messy);
    LanguageServer::Server server(dir.filePath("no-such-server"), {});
    ASSERT_FALSE(server.initialize());
    HeadlessClient client;
    LanguageServerDocument document(editor, client);
    client.document = &document;
    document.openInLanguageServer(&server, 1, Path(formatting.fileName));
    ASSERT_FALSE(document.serverStarted());
    CodeEditFormatting withServer(editor, &document);
    // This formatter is a second object with its own settings, so the fixture's setup has to be
    // repeated for it.
    configure(withServer);
    QSignalSpy done(&withServer, &CodeEditFormatting::clangFormatFinished);
    withServer.sourceFormat(4, true);
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 30000));
    EXPECT_EQ(editor.text(), clangFormatOf(messy, formatting.fileName));
    // Nothing may be left waiting for a server that did not start.
    EXPECT_TRUE(document.pendingLanguageServerRequests.isEmpty());
}

TEST_F(FormattingTest, ALateAnswerForAnEditedTextIsDropped)
{
    formatting.program = script("cat >/dev/null; sleep 0.3; echo formatted");
    setText(messy);
    QSignalSpy done(&formatting, &CodeEditFormatting::clangFormatFinished);
    formatting.runClangFormat(false);
    // The edit comes before the event loop runs again, so the answer cannot be applied first,
    // however fast the script is. It raises the change count, and the formatter drops output whose
    // starting count differs.
    editor.insertText({0, 0}, "x", true);
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 30000));
    EXPECT_FALSE(done.first().first().toBool());
    EXPECT_EQ(editor.text(), "x" + QString(messy));
}

TEST_F(FormattingTest, FailuresLeaveTheDocumentAndReportToTheBuildLog)
{
    // A null logged leaves the build log unchecked. In the time limit case exec turns the shell
    // itself into sleep, so ending the process leaves no child running; 200 ms is far below the 30
    // s that run() waits.
    const struct {
        const char *name;
        QString program;
        int limit;
        const char *logged;
    } cases[] = {
        {"missing program", dir.filePath("none"), 10000, nullptr},
        {"error exit", script("echo 'bad option' >&2; exit 1"), 10000, "bad option"},
        {"time limit", script("exec sleep 30"), 200, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        buildLog.clear();
        setText(messy);
        formatting.program = c.program;
        formatting.timeLimit = c.limit;
        EXPECT_FALSE(run());
        EXPECT_EQ(editor.text(), messy);
        if (c.logged) {
            EXPECT_TRUE(buildLog.join('\n').contains(c.logged)) << buildLog.join('\n').toStdString();
        }
    }
}

TEST_F(FormattingTest, TidyingXml)
{
    for (const char *name : {"a.xml", "b.DUZ", "c.olnproject"}) {
        formatting.fileName = dir.filePath(name);
        EXPECT_TRUE(formatting.canTidyDocument()) << name;
    }
    // "xml" is compared with case, unlike the two project suffixes, and a bare "xml" is a name
    // without a suffix.
    for (const char *name : {"a.XML", "a.c", "xml"}) {
        formatting.fileName = dir.filePath(name);
        EXPECT_FALSE(formatting.canTidyDocument()) << name;
    }
    formatting.fileName = dir.filePath("a.xml");
    // The blanks directly inside <a> are old layout and are dropped because it holds elements; <c>
    // holds text alone, so its blanks must survive.
    setText("<a> <b x=\"1\"/>\n   <c> text </c></a>");
    formatting.tidyDocument();
    EXPECT_TRUE(editor.text().contains("<a>")) << editor.text().toStdString();
    EXPECT_GT(editor.lines.lineCount(), 2) << editor.text().toStdString();
    EXPECT_TRUE(editor.text().contains("<b x=\"1\" />")) << editor.text().toStdString();
    EXPECT_TRUE(editor.text().contains("<c> text </c>")) << "element text is kept";
    setText("<a><b></a>");
    formatting.tidyDocument();
    EXPECT_EQ(editor.text(), "<a><b></a>") << "not well-formed: left alone";

    // The written copy goes through a file of its own in the home directory, removed afterwards.
    const QByteArray home = qgetenv("HOME");
    // With HOME naming a missing directory no temporary file can be made, and tidying returns
    // before it touches the document.
    qputenv("HOME", dir.filePath("no-home").toLocal8Bit());
    setText("<a> <b/></a>");
    formatting.tidyDocument();
    EXPECT_EQ(editor.text(), "<a> <b/></a>") << "no home directory to write in";
    ASSERT_TRUE(QDir(dir.path()).mkdir("home"));
    qputenv("HOME", dir.filePath("home").toLocal8Bit());
    formatting.tidyDocument();
    qputenv("HOME", home);
    EXPECT_NE(editor.text(), "<a> <b/></a>");
    EXPECT_TRUE(QDir(dir.filePath("home")).isEmpty());
}

TEST_F(FormattingTest, SyntaxCheck)
{
    struct Checker : CodeSyntaxChecker {
        bool check(const QString &text, QString *message, int *line, int *column, int) override
        {
            const int at = text.indexOf('!');
            if (at < 0)
                return true;
            *message = "unexpected '!'";
            *line = text.left(at).count('\n') + 1;
            *column = at - text.lastIndexOf('\n', at - 1);
            return false;
        }
        bool setOptions(int) override { return false; }
    } checker;
    formatting.syntaxChecker = &checker;
    QStringList said;
    formatting.message = [&](const QString &t) { said << "message " + t; };
    formatting.error = [&](const QString &t) { said << "error " + t; };
    setText("{\n  \"a\": 1\n}");
    formatting.checkSyntax();
    setText("{\n  \"a\": !1\n}");
    formatting.checkSyntax();
    EXPECT_EQ(said, QStringList({"message No syntax errors detected", "error Syntax error: unexpected '!'"}));
    EXPECT_EQ(editor.caretPosition(), CodeEditBufferPosition(1, 7));

    // Without a checker the check falls to the project callbacks, and with neither set there is
    // nothing to offer.
    formatting.syntaxChecker = nullptr;
    EXPECT_FALSE(formatting.canCheckSyntax());
    int compiled = 0;
    formatting.canCompileInProject = [] { return true; };
    formatting.compileInProject = [&] { ++compiled; };
    EXPECT_TRUE(formatting.canCheckSyntax());
    formatting.checkSyntax();
    EXPECT_EQ(compiled, 1);
}
