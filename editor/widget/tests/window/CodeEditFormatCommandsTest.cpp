// The format, tidy and syntax-check commands of the editor, by the names the window calls them: clang-format with the window's style
// file and build log, without blocking; the checker's error line; the project compile.
#include "CodeEditWidgetSupport.h"

#include <documents/CodeEditDocument.h>
#include <input/CodeEditHost.h>
#include <syntax/SyntaxCheckers.h>

#include <base/core/InstallDirectories.h>
#include <editor/lsp/tests/FakeLanguageServer.h>

#include <QProcess>
#include <QSignalSpy>

namespace {

class FormatHost : public CodeEditHost
{
public:
    QString clangFormatStylePath() const override { return style; }
    void addBuildLogError(const QString &text) override { buildLog << text; }
    bool canCompileInProject(const CodeEdit &) const override { return inProject; }
    void compileInProject(CodeEdit &) override { ++compiled; }

    QString style;
    QStringList buildLog;
    bool inProject = false;
    int compiled = 0;
};

class CodeEditFormatCommandsTest : public CodeEditFileTest
{
protected:
    void SetUp() override
    {
        CodeEditFileTest::SetUp();
        // The earlier directory is kept so that TearDown() can put it back.
        installed = QTx::installDirectory();
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
        CodeEditHost::install(&host);
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so the installed pointer has to be cleared before
        // the fixture goes away.
        CodeEditHost::install(nullptr);
        edit.reset();
        // An empty value means no directory was set before, so there is nothing to restore.
        if (!installed.isEmpty())
            QTx::setInstallDirectories(installed + QStringLiteral("/bin/halvane"), 1);
    }
    FormatHost host;
    QString installed;
};

QByteArray clangFormatOf(const QByteArray &text, const QStringList &arguments)
{
    QProcess peer;
    peer.start("/usr/bin/clang-format-14", arguments);
    peer.write(text);
    peer.closeWriteChannel();
    EXPECT_TRUE(peer.waitForFinished(30000));
    return peer.readAllStandardOutput();
}

} // namespace

TEST_F(CodeEditFormatCommandsTest, FormatRunsClangFormatWithTheWindowsStyleWithoutWaitingForIt)
{
    const QByteArray messy = "int  main( void ){if (1) {return 0 ;}}\n";
    host.style = dir.filePath("style.yaml");
    // A width of 7 is unlike LLVM's own 2, so it shows in the output that the style file was
    // really used.
    writeAll(host.style, "BasedOnStyle: LLVM\nIndentWidth: 7\n");
    ScopedSetting own("Text Editor/Use .clang-format File", "No");
    const QString path = load("main.c", messy);
    const QByteArray expected = clangFormatOf(messy, {"--style=file:" + host.style, "--assume-filename=" + path});
    // Guards the reference itself: had that run failed or ignored the style, comparing against it
    // would prove nothing.
    ASSERT_TRUE(expected.contains("       if")) << "the style's indent width";

    // Calling by name works only for methods known to Qt's meta-object system; otherwise
    // invokeMethod() returns false.
    ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), "sourceFormat")) << "the window calls it by name";
    EXPECT_EQ(edit->textDocument().encodedText(), messy) << "the command returns before clang-format ends";
    EXPECT_TRUE(waitUntil([&] { return edit->textDocument().encodedText() == expected; }, 30000))
        << edit->textDocument().encodedText().toStdString();
    EXPECT_TRUE(host.buildLog.isEmpty());
    edit->undo();
    EXPECT_EQ(edit->textDocument().encodedText(), messy) << "one undo step";

    // A style clang-format cannot read: its complaint goes to the build log, the text stays.
    writeAll(host.style, "IndentWidth: [\n");
    edit->sourceFormat();
    EXPECT_TRUE(waitUntil([&] { return !host.buildLog.isEmpty(); }, 30000));
    // The undo had put the messy text back, so finding it here means the failed run replaced
    // nothing.
    EXPECT_EQ(edit->textDocument().encodedText(), messy);
}

TEST_F(CodeEditFormatCommandsTest, CheckSyntaxGivesTheDomParsersVerdictMessageAndPosition)
{
    registerStandardSyntaxCheckers();
    const struct {
        const char *name;
        const char *text;
        const char *error; // empty: valid
        int caretLine, caretColumn;
    } cases[] = {
        // Undeclared entities pass: the parser does not resolve them, so HTML's named ones are fine.
        {"page.htm", "<html><body><p>&nbsp;</p></body></html>\n", "", 0, 0},
        {"a.xml", "<a>&foo;</a>\n", "", 0, 0},
        {"b.xml", "<a>\n  <b>\n  </c>\n</a>\n", "Syntax error: tag mismatch", 2, 5},
        {"empty.xml", "", "Syntax error: unexpected end of file", 0, 0},
    };
    for (const auto &c : cases) {
        load(c.name, c.text);
        // The spies are created after load(), so signals sent while loading are not counted.
        QSignalSpy messages(edit.get(), &CodeEdit::message);
        QSignalSpy errors(edit.get(), &CodeEdit::error);
        ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), "checkSyntax")) << c.name;
        if (!*c.error) {
            ASSERT_EQ(messages.count(), 1) << c.name;
            EXPECT_EQ(messages.first().first().toString(), "No syntax errors detected") << c.name;
            EXPECT_EQ(errors.count(), 0) << c.name;
            // Valid documents stop here; the caret values in their rows are not checked.
            continue;
        }
        ASSERT_EQ(errors.count(), 1) << c.name;
        EXPECT_EQ(errors.first().first().toString(), c.error) << c.name;
        EXPECT_EQ(edit->caretPosition().line, c.caretLine) << c.name;
        EXPECT_EQ(edit->caretPosition().column, c.caretColumn) << c.name;
    }
}

TEST_F(CodeEditFormatCommandsTest, CheckSyntaxShowsTheErrorLineOrCompilesTheFileInItsProject)
{
    registerStandardSyntaxCheckers();
    // These spies live through the whole test, so their counts add up across the calls: one error
    // from the broken file, then one message from the corrected text.
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    QSignalSpy errors(edit.get(), &CodeEdit::error);
    load("a.xml", "<a>\n  <b>\n  </c>\n</a>\n");
    ASSERT_TRUE(edit->canCheckSyntax());
    ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), "checkSyntax"));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.first().first().toString().startsWith("Syntax error: "));
    EXPECT_EQ(edit->caretPosition().line, 2) << "the reported line itself";
    edit->setLines({"<a>", "  <b/>", "</a>"});
    edit->checkSyntax();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().first().toString(), "No syntax errors detected");
    // An XML document is tidied through the command the window calls.
    ASSERT_TRUE(edit->canTidyDocument());
    edit->setLines({"<a><b x=\"1\"/></a>"});
    ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), "tidyDocument"));
    // The input was a single line, so more than two lines shows that the elements were broken up.
    // The space before `/>` in the next check also comes from tidying.
    EXPECT_GT(edit->lines.lineCount(), 2) << edit->text().toStdString();
    EXPECT_TRUE(edit->text().contains("<b x=\"1\" />")) << edit->text().toStdString();

    // No checker for C: the project compiles the file, once it is saved.
    const QString path = load("main.c", "int x;\n");
    EXPECT_FALSE(edit->canCheckSyntax());
    host.inProject = true;
    // The answer changes with the host's flag alone, without loading the file again.
    EXPECT_TRUE(edit->property("canCheckSyntax").toBool());
    // The text now differs from the file on disk, so the last check can tell whether it was saved.
    // The empty last line becomes the final newline.
    edit->setLines({"int y;", ""});
    edit->checkSyntax();
    EXPECT_EQ(host.compiled, 1);
    EXPECT_EQ(readAll(path), "int y;\n") << "saved before the compile";
}
