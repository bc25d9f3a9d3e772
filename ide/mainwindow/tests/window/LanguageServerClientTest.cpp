// The window's side of the language server: when clangd is made, its start with the solution's
// compilation database, and what the window does with the answers to its requests.
#include "ARMWindowFixture.h"
#include <projectexplorer/ProjectWindow.h>

#include <base/json/JSONParser.h>
#include <base/json/JSONValue.h>
#include <editor/buffer/CodeEditLineAnnotation.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/lsp/tests/FakeLanguageServer.h>
#include <editor/popups/CodeEditCodeActionListWidget.h>
#include <editor/popups/CodeEditCodeActionPopup.h>
#include <editor/input/CodeEditHost.h>
#include <editor/widget/CodeEdit.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/help/HistoryManager.h>
#include <gui/textlog/TextLogWidget.h>
#include <ide/output/OutputWindow.h>

#include <mainwindow/MainWindowGlobals.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// The parse result is not looked at, so a malformed literal shows up as a failed expectation in
// the test that passed it. Callers write *parsed(...) inside a call; the temporary pointer lives
// to the end of that full expression, which covers the call but nothing after it.
std::unique_ptr<JSON::Value> parsed(const QString &text)
{
    auto value = std::make_unique<JSON::Value>();
    JSON::Parser(text).parse(*value);
    return value;
}

// Each test gets a fresh window from the base fixture and its own temporary directory. Being a
// member of the derived class, the directory is removed before the base class's own members are
// destroyed.
class LanguageServerClientTest : public ARMWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the next line already uses arm.
        ARMWindowTest::SetUp();
        arm->setDisplayEnabled(true);
    }

    // Writes a file into the temporary directory and returns its path. The QFile is closed when it
    // goes out of scope, so the bytes are on disk before the caller sees the path. Writing the
    // same name twice replaces the first text.
    QString file(const QString &name, const QByteArray &text)
    {
        QFile out(work.filePath(name));
        out.open(QIODevice::WriteOnly);
        out.write(text);
        return out.fileName();
    }
    // The conversion is LanguageServer's own, so a URI placed in a scripted answer or compared
    // with edit->uri is spelled just as fileNameToUri spells it.
    QString uri(const QString &path) { return LanguageServer::fileNameToUri(Path(path)); }

    QTemporaryDir work;
};

} // namespace

// Walks through the server accessors with servers off, then on. Kinds and ids are separate
// numbers: kind 1 is C and kind 2 is C++, yet id 2 has no server here, because both kinds share
// the server kept under id 1.
TEST_F(LanguageServerClientTest, OnlyCAndCppGetAServerAndOnlyWhileServersAreOn)
{
    arm->setLanguageServerEnabled(false);
    EXPECT_EQ(arm->languageServer(), nullptr);
    EXPECT_EQ(arm->languageServerForKind(1), nullptr);
    // The editors' host gives each window document its file's language, and the server only while servers are on.
    int language = -1;
    // The language starts at -1, so the 1 expected below must have been written by the call, even
    // though the call returns no server.
    CodeEdit *source = arm->openTextFile(Path(file("b.c", "int b;\n")));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(CodeEditHost::current().languageServerFor(*source, language), nullptr);
    EXPECT_EQ(language, 1);
    // The variable still holds 1 from the C file, so the 0 shows that a file of no served language
    // overwrites the old value instead of leaving it.
    CodeEdit *notes = arm->openTextFile(Path(file("notes.txt", "b\n")));
    ASSERT_NE(notes, nullptr);
    CodeEditHost::current().languageServerFor(*notes, language);
    EXPECT_EQ(language, 0);
    // This editor is built directly and not through the window. Its name ends in .cpp, which would
    // mean language 2 for a window document, but the host answers 0 and does not accept it.
    CodeEdit outside(nullptr, Qt::WindowFlags(), 0, false);
    outside.setPath(Path(file("c.cpp", "")), true);
    CodeEditHost::current().languageServerFor(outside, language);
    EXPECT_EQ(language, 0) << "an editor of no window document is not served";
    EXPECT_FALSE(CodeEditHost::current().acceptsLanguageServer(outside));
    EXPECT_TRUE(CodeEditHost::current().acceptsLanguageServer(*source));
    arm->setLanguageServerEnabled(true);
    EXPECT_EQ(arm->languageServerById(2), nullptr);
    EXPECT_EQ(arm->languageServerForKind(4), nullptr);
    EXPECT_TRUE(arm->languageServers.isEmpty()) << "no server is made for another language";
    // -1 is the return value for a request that was not sent; the clangd test below expects an id
    // of 0 or more once a server is running.
    const QString answer = uri(file("a.c", "int a;\n"));
    EXPECT_EQ(arm->requestDefinition(answer, LanguageServer::Position{}, nullptr), -1)
        << "without a running server nothing is sent";

    // The server's log goes to its console page of the output window, line by line.
    CorvelWindow::languageServerLog("first");
    CorvelWindow::languageServerLog("second");
    // The log function is called on the class, without naming a window, and the text still has to
    // arrive in this window's console.
    TextLogWidget *console = arm->languageServerConsole;
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->lineText(0), "first");
    EXPECT_EQ(console->lineText(1), "second");
    EXPECT_TRUE(console->highlightLinks());
    EXPECT_EQ(arm->outputWindow->findPage("Language Server Console"), console);
    EXPECT_EQ(arm->outputWindow->currentPage(), console) << "the page is shown";
}

// The listed sources are not written to disk before the table is checked, so languageOfFile has to
// answer from the solution's entries and the file names alone.
TEST_F(LanguageServerClientTest, AFileOfTheSolutionTakesItsLanguageFromItsFileTypeOthersFromTheirName)
{
    arm->setLanguageServerEnabled(false);
    // gen.inc and boot.c carry a file type that contradicts their names, api.h and main.c carry
    // none, and shared.c belongs to both projects with a different type in each.
    file("types.duz", R"(<!DOCTYPE Halvane_Project_File>
<solution Name="types" target="8" version="2">
  <project Name="App">
    <configuration Name="Common" project_type="Executable"/>
    <file file_name="gen.inc"><configuration Name="Common" file_type="C++"/></file>
    <file file_name="boot.c"><configuration Name="Common" file_type="Assembly"/></file>
    <file file_name="api.h"/>
    <file file_name="main.c"/>
    <file file_name="shared.c"><configuration Name="Common" file_type="C++"/></file>
  </project>
  <project Name="Boot">
    <configuration Name="Common" project_type="Executable"/>
    <file file_name="shared.c"><configuration Name="Common" file_type="Assembly"/></file>
  </project>
</solution>
)");
    auto *explorer = new ProjectWindow(arm.get());
    arm->openSolution(work.filePath("types.duz"), true);
    ASSERT_NE(arm->projectSystem(), nullptr);
    // The numbers are 0 for no language, 1 for C, 2 for C++ and 3 for assembly. For example
    // gen.inc gives 2 from its C++ file type, while outside.inc, which no project lists, gives 3
    // from its suffix. shared.c gives 2 here, the type it has in App.
    const struct {
        const char *name;
        int language;
    } cases[] = {
        {"gen.inc", 2},    {"boot.c", 3},      {"api.h", 1},      {"main.c", 1},       {"outside.cpp", 2},
        {"outside.h", 1},  {"outside.inc", 3}, {"outside.S", 3},  {"outside.txt", 0},  {"shared.c", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(arm->languageOfFile(Path(work.filePath(c.name))), c.language) << c.name;
    // A file of two projects has the type of the element the explorer shows for it.
    explorer->setActiveProjectByName("Boot", QString());
    // Both steps come before the question: Boot is made the active project, then the editor's file
    // is reported as focused. The same path that gave 2 in the table now gives 3, so the answer
    // must be looked up anew and not fixed when the solution opens.
    explorer->editorFocused(Path(work.filePath("shared.c")));
    EXPECT_EQ(arm->languageOfFile(Path(work.filePath("shared.c"))), 3) << "Boot's element, focused last";

    // The editors' host binds a document by the same rule.
    CodeEdit *generated = arm->openTextFile(Path(file("gen.inc", "int g;\n")));
    ASSERT_NE(generated, nullptr);
    // Starts at 0, the value for no language, so the expected 2 has to come from the host.
    int language = 0;
    CodeEditHost::current().languageServerFor(*generated, language);
    EXPECT_EQ(language, 2);
}

// First a load with servers off, then two loads of another file with a scripted server in place,
// checking the binding in the editor and the messages the server receives.
TEST_F(LanguageServerClientTest, LoadingAFileBindsItToItsLanguagesServerOnlyWhileServersAreOn)
{
    arm->setLanguageServerEnabled(false);
    CodeEdit *off = arm->openTextFile(Path(file("off.c", "int off;\n")));
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->server, nullptr);
    EXPECT_TRUE(arm->languageServers.isEmpty()) << "loading made no server";

    // A scripted server stands in for clangd; the window owns it from here.
    arm->setLanguageServerEnabled(true);
    FakeLanguageServer fake;
    // The server runs a shell with the fake's arguments instead of clangd. It is inserted under id
    // 1 before the file is opened, because loading is the moment an editor is bound to its server.
    auto *server = new LanguageServer::Server(QStringLiteral("/bin/sh"), fake.arguments({}));
    arm->languageServers.insert(1, server);
    ASSERT_TRUE(server->initialize());
    const QString source = file("on.c", "int on;\n");
    CodeEdit *edit = arm->openTextFile(Path(source));
    ASSERT_NE(edit, nullptr);
    LanguageServerDocument *document = edit->languageServerDocument();
    EXPECT_EQ(edit->server, server);
    EXPECT_EQ(edit->languageKind, 1);
    EXPECT_EQ(edit->uri, uri(source));
    // Counts the messages that name both the method and this file. The quotes around the method
    // demand the whole name, and the URI keeps messages about other documents, such as off.c, out
    // of the count.
    const auto sent = [&](const QByteArray &method) {
        int count = 0;
        for (const QByteArray &body : fake.writtenBodies())
            count += body.contains("\"" + method + "\"") && body.contains(uri(source).toUtf8());
        return count;
    };
    ASSERT_TRUE(waitUntil([&] { return sent("textDocument/didOpen") == 1; })) << "the whole text goes out";
    // The doubled backslash stands for the two characters of a JSON escape: the line feed of the
    // file travels escaped inside the message body.
    EXPECT_TRUE(fake.writtenBodies().last().contains("int on;\\n"));

    // Loading again closes the document on the server first and forgets the last semantic tokens.
    document->semanticTokenBuffer.resultId = QStringLiteral("7");
    // A second load of the same path into the same editor. The stored result id is set to 7 by
    // hand just before, so that finding it empty means the load cleared it.
    ASSERT_TRUE(edit->load(Path(source)));
    EXPECT_TRUE(document->semanticTokenBuffer.resultId.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return sent("textDocument/didOpen") == 2; }));
    // The close can be checked without waiting: it is sent before the second open, and that open
    // has already been seen.
    EXPECT_EQ(sent("textDocument/didClose"), 1);
    // The window outlives the local fake, so its server is ended here while the fake still exists.
    arm->deleteLanguageServers();
}

// The point is the order of events: the document opens first and the initialize answer comes
// later. The answer may change the editor's indenting but must not cause the document to be closed
// or opened again.
TEST_F(LanguageServerClientTest, TheServersAnswerToInitializeLeavesTheOpenDocumentsAsTheyAre)
{
    // A stand-in for clangd answers its start a moment after the editor has opened its document.
    FakeLanguageServer fake;
    QFile answer(fake.dir.filePath("answer"));
    answer.open(QIODevice::WriteOnly);
    answer.write(FakeLanguageServer::frame(R"({"jsonrpc":"2.0","id":1,"result":{"capabilities":{)"
                                           R"("documentOnTypeFormattingProvider":{"firstTriggerCharacter":"\n"}}}})"));
    // Closing flushes the framed answer, so the script's cat finds it complete.
    answer.close();
    QFile script(fake.dir.filePath("clangd"));
    script.open(QIODevice::WriteOnly);
    // Called with --help, the script exits at once with success. Otherwise it waits a second,
    // prints the prepared answer and then becomes a cat that appends its input to the fake's
    // record. Messages sent during that second wait in the pipe and are recorded after the answer
    // has gone out.
    script.write(QStringLiteral("#!/bin/sh\n[ \"$1\" = --help ] && exit 0\nsleep 1; cat '%1'; exec cat >> '%2'\n")
                     .arg(answer.fileName(), fake.inputPath())
                     .toLocal8Bit());
    // The script must be closed before it is run: Linux refuses to execute a file that is still
    // open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // The macro names the program to start, so it has to be set before opening the file brings the
    // server up.
    macros.setMacro("CLANGD", script.fileName(), QString());

    setSetting("Text Editor/C and C++/Formatting/On Type Formatting", "Yes");
    const QString source = file("open.c", "int open;\n");
    CodeEdit *edit = arm->openTextFile(Path(source));
    ASSERT_NE(edit, nullptr);
    LanguageServer::Server *server = arm->languageServer();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(edit->server, server);
    // The spy can be attached after the server was made because the script holds its answer back
    // for a second.
    QSignalSpy initialized(server, &LanguageServer::Server::initialized);
    ASSERT_TRUE(initialized.wait(20000));
    EXPECT_NE(server->userData(), nullptr);
    EXPECT_EQ(edit->indentMode, 3) << "the server now formats typed line feeds, so it indents new lines";
    // The checks below include one for a message that must not come, which no condition can wait
    // for. The pause gives a wrong close or second open time to reach the record.
    QTest::qWait(300);
    const auto sent = [&](const QByteArray &method) {
        int count = 0;
        for (const QByteArray &body : fake.writtenBodies())
            count += body.contains("\"" + method + "\"") && body.contains(uri(source).toUtf8());
        return count;
    };
    EXPECT_EQ(sent("textDocument/didOpen"), 1);
    EXPECT_EQ(sent("textDocument/didClose"), 0) << "the document is not sent again";
    // Ends the server before the fake and its directory go out of scope.
    arm->deleteLanguageServers();
    setSetting("Text Editor/C and C++/Formatting/On Type Formatting", "No");
}

TEST_F(LanguageServerClientTest, ClangdStartsWithTheSolutionsDatabaseAndSendsItOnce)
{
    // Works on a copy of the example solution. The iterator lists files alone, so directories are
    // created from the paths of the files in them.
    QDirIterator files(QUENMARK_SOURCE_DIR "/examples/hello", QDir::Files, QDirIterator::Subdirectories);
    const int prefix = int(qstrlen(QUENMARK_SOURCE_DIR "/examples/hello"));
    while (files.hasNext()) {
        const QString from = files.next();
        // Cutting the prefix leaves the path relative to the example with its leading slash:
        // .../examples/hello/app/main.c gives /app/main.c, and the copy lands in hello/app/main.c
        // of the temporary directory.
        const QString to = work.path() + "/hello" + from.mid(prefix);
        // QFile::copy does not create missing directories, so the target's directory is made
        // first.
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(from, to);
    }
    // The active project, whose files come first and give the fallback flags, is the explorer's.
    auto *explorer = new ProjectWindow(arm.get());
    arm->openSolution(work.path() + "/hello/hello.duz", true);
    ASSERT_FALSE(arm->solutionFileName.isEmpty());
    ASSERT_NE(explorer->activeProjectElement(), nullptr);
    macros.setMacro("CLANGD", QStringLiteral(QUENMARK_INSTALL_DIR "/llvm/bin/clangd"), QString());

    // Kind 2 is C++, yet the server is found under id 1 and is also what languageServer() returns:
    // C and C++ share one clangd.
    LanguageServer::Server *server = arm->languageServerForKind(2);
    ASSERT_NE(qobject_cast<LanguageServer::ClangdServer *>(server), nullptr);
    EXPECT_EQ(arm->languageServers.value(1), server);
    EXPECT_EQ(arm->languageServer(), server) << "made once, then kept";
    QSignalSpy initialized(server, &LanguageServer::Server::initialized);
    // The signal may have arrived before this line, and QSignalSpy::wait reports only a new one,
    // so the count is tested first.
    ASSERT_TRUE(initialized.count() > 0 || initialized.wait(60000)) << "clangd did not initialise";
    EXPECT_NE(server->userData(), nullptr) << "the token legend is read at initialisation";
    EXPECT_TRUE(arm->compilationDatabaseChanges.contains("main.c")) << arm->compilationDatabaseChanges.toStdString();
    // Keeps the text of the changes sent at the start. Updating again with an unchanged solution
    // must leave it the same.
    const QString sent = arm->compilationDatabaseChanges;
    arm->updateClangdCompilationCommands();
    EXPECT_EQ(arm->compilationDatabaseChanges, sent);

    // A definition request goes out while the server runs, and its answer opens the place.
    const QString main = work.path() + "/hello/app/main.c";
    CodeEdit *edit = arm->openTextFile(Path(main));
    ASSERT_NE(edit, nullptr);
    // The document is bound and opened on the server by hand before the request, because clangd
    // answers questions about documents it has been told are open.
    edit->setLanguageServer(server);
    edit->sendDidOpen(1);
    EXPECT_GE(arm->requestDefinition(Path(main), LanguageServer::Position{44, 12}), 0);
    // Two editors means main.c and the file with the definition, which the window opens when the
    // answer arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arm->codeEdits().size() == 2; }, 30000)) << "the definition opens";
    EXPECT_TRUE(arm->codeEdits().last()->filePath().toString().contains("/hello/format/format."));
    // The request returns its id and also stores it as the pending one. The macro takes the member
    // by reference, so the comparison reads it after the call.
    EXPECT_EQ(arm->requestSwitchSourceHeader(Path(main)), arm->pendingSwitchHeaderRequest);

    // A C file with a running server enables the nine language-server commands together.
    arm->focusEdit(edit);
    arm->updateGUI(edit);
    for (const char *name : {"EditGoToDefinition", "EditFindReferences", "EditRenameSymbol"})
        EXPECT_TRUE(qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)))->isEnabled()) << name;
    setSetting("Environment/Language Server/Enable Debugging", "Level 2");
    // The handler is called directly with the setting's name once the new value is stored; "Level
    // 2" must arrive at the server as log level 2.
    arm->settingChanged("Environment/Language Server/Enable Debugging", QString(), QString());
    EXPECT_EQ(server->logLevel(), 2);
    setSetting("Environment/Language Server/Enable Debugging", "No");
    arm->settingChanged("Environment/Language Server/Enable Debugging", QString(), QString());

    // Debian's clangd 14 has no --style option and quits at once when given one: the server the
    // style setting restarts with its new arguments comes up again all the same.
    initialized.clear();
    setSetting("Text Editor/Use .clang-format File", "Yes");
    arm->settingChanged("Text Editor/Use .clang-format File", QString(), QString());
    EXPECT_TRUE(initialized.wait(60000)) << "clangd did not start again";
    // The restart keeps the same server object, so the pointers that editors hold to it stay
    // valid.
    EXPECT_EQ(arm->languageServer(), server);
    setSetting("Text Editor/Use .clang-format File", "No");

    // Closing the solution ends the server and forgets what it was told.
    arm->deleteLanguageServers();
    EXPECT_TRUE(arm->languageServers.isEmpty());
    EXPECT_TRUE(arm->compilationDatabaseChanges.isEmpty());
    // The editor is still open on a C file, but with the server gone the refresh has to disable
    // the command.
    arm->updateGUI(edit);
    EXPECT_FALSE(qobject_cast<Q3Action *>(ideActions->actionByName("EditGoToDefinition"))->isEnabled());
}

TEST_F(LanguageServerClientTest, DefinitionAnswersOpenTheirPlaceWithASnapPoint)
{
    const QString target = file("target.c", "int one;\nint two;\nint three;\n");
    struct Case {
        const char *answer;
        int line;
    };
    const Case cases[] = {
        {R"({"uri":"%1","range":{"start":{"line":1,"character":4},"end":{"line":1,"character":7}}})", 2},
        {R"([{"uri":"%1","range":{"start":{"line":2,"character":0}}},{"uri":"%1","range":{"start":{"line":0}}}])", 3},
        {R"([{"targetUri":"%1","targetRange":{"start":{"line":0,"character":4}}}])", 1},
    };
    for (const Case &c : cases) {
        arm->pendingDefinitionRequest = 7;
        // The marker occurs twice in the second case; one arg call replaces every occurrence of
        // the same number.
        arm->languageServerResponse(*parsed(QString::fromLatin1(c.answer).arg(uri(target))), 7);
        CodeEdit *edit = arm->findCodeEdit(Path(target), 0);
        ASSERT_NE(edit, nullptr) << c.answer;
        EXPECT_EQ(edit->caretPosition().line + 1, c.line) << c.answer;
    }
    const int open = arm->codeEdits().size();
    arm->languageServerResponse(*parsed("[]"), 7);
    arm->languageServerResponse(*parsed("null"), 7);
    // This answer names a real file, but its id is 8 while 7 is pending, so it must be dropped.
    arm->languageServerResponse(*parsed(QString(R"({"uri":"%1","range":{}})").arg(uri(target))), 8);
    EXPECT_EQ(arm->codeEdits().size(), open) << "empty answers and other ids do nothing";
}

TEST_F(LanguageServerClientTest, RenamesCountTheirEditsAndWorkspaceEditsApplyEitherForm)
{
    const QString first = file("first.c", "int old;\nint use(void) { return old + old; }\n");
    const QString second = file("second.c", "extern int old;\nint more(void) { return old; }\n");
    // A template for one edit: %1 is the line, used for both ends, and %2 and %3 are the first
    // column and the column after the last.
    const QString edit = R"({"range":{"start":{"line":%1,"character":%2},"end":{"line":%1,"character":%3}},"newText":"fresh"})";
    // The seven-argument form of arg substitutes in a single pass, so a percent sign inside a URI
    // is not taken for a marker. The edits run from the back of each file to its front: replacing
    // columns 29 to 32 first leaves the range 23 to 26 where it was, although the new name is two
    // characters longer.
    const QString changes = QStringLiteral(R"({"changes":{"%1":[%3,%4,%5],"%2":[%6,%7]}})")
                                .arg(uri(first), uri(second), edit.arg(1).arg(29).arg(32), edit.arg(1).arg(23).arg(26),
                                     edit.arg(0).arg(4).arg(7), edit.arg(1).arg(24).arg(27), edit.arg(0).arg(11).arg(14));
    arm->pendingSymbolRenameRequest = 3;
    arm->languageServerResponse(*parsed(changes), 3);
    // Three edits in the first file and two in the second make five; edits are counted, not files.
    EXPECT_EQ(arm->corvelStatusBar->message(), "5 symbols renamed");
    EXPECT_EQ(arm->findCodeEdit(Path(first), 0)->bufferText().toStdString(), "int fresh;\nint use(void) { return fresh + fresh; }\n");
    EXPECT_EQ(arm->findCodeEdit(Path(second), 0)->bufferText(), "extern int fresh;\nint more(void) { return fresh; }\n");
    // The pending id was not set again, so an earlier answer does not use it up. An answer without
    // edits is still reported, with a count of zero.
    arm->languageServerResponse(*parsed("{}"), 3);
    EXPECT_EQ(arm->corvelStatusBar->message(), "0 symbols renamed");

    // A quick fix's edit takes the same road, also into a file no editor shows yet.
    const QString third = file("third.c", "int a;\n");
    ASSERT_EQ(arm->findCodeEdit(Path(third), 0), nullptr);
    CodeEditCodeActionPopup::workspaceEditHandler(*parsed(QStringLiteral(R"({"documentChanges":[{"textDocument":{"uri":"%1"},"edits":[%2]}]})")
                                          .arg(uri(third), edit.arg(0).arg(4).arg(5))));
    // The edit goes into the buffer of a newly opened editor; the expectation is about that text,
    // not the file on disk.
    EXPECT_EQ(arm->findCodeEdit(Path(third), 0)->bufferText(), "int fresh;\n");
    // An object with neither form of change has to be accepted without effect.
    arm->applyDocumentChanges(*parsed("{}"));

    // A switch answer opens the named file; null does nothing.
    const QString header = file("third.h", "extern int a;\n");
    arm->pendingSwitchHeaderRequest = 9;
    arm->languageServerResponse(*parsed("null"), 9);
    EXPECT_EQ(arm->findCodeEdit(Path(header), 0), nullptr);
    // The answer is a bare JSON string, hence the quotes around the URI. It carries the same id as
    // the null before it, which must therefore still be pending.
    arm->languageServerResponse(*parsed(QStringLiteral("\"%1\"").arg(uri(header))), 9);
    EXPECT_NE(arm->findCodeEdit(Path(header), 0), nullptr);
}

// Follows a fix from the annotation at the caret through the menu entry and the pop-up to the
// edit. The diagnostic is in shown.c, while its fix changes other.h, which is not open.
TEST_F(LanguageServerClientTest, TheQuickFixMenuEntryListsTheCaretsFixesAndOneMendsAFileNoEditorShows)
{
    const QString shown = file("shown.c", "#include \"other.h\"\nint a = b;\n");
    const QString other = file("other.h", "extern int b\n");
    CodeEdit *edit = arm->openTextFile(Path(shown));
    ASSERT_NE(edit, nullptr);
    // Start and end are both column 12, an empty range just behind "extern int b", so the edit
    // inserts the semicolon and removes nothing.
    const QString fix = QStringLiteral(R"([{"kind":"quickfix","title":"Add ';'","edit":{"documentChanges":[{"textDocument":)"
                                       R"({"uri":"%1"},"edits":[{"range":{"start":{"line":0,"character":12},)"
                                       R"("end":{"line":0,"character":12}},"newText":";"}]}]}}])")
                            .arg(uri(other));
    QMap<int, QList<CodeEditLineAnnotation *>> byLine;
    byLine[1] << new CodeEditLineDiagnosticAnnotation(8, 1, "unknown type", 0, fix);
    edit->lines.lines.setAnnotations(CodeEditLineAnnotation::Diagnostic, byLine);
    edit->setCaretPosition({1, 8});
    arm->makeConnections();
    arm->focusEdit(edit);
    // Triggering a disabled action does nothing in Qt, so the commands are refreshed for the
    // focused editor before the entry is used.
    arm->updateGUI(edit);

    qobject_cast<Q3Action *>(ideActions->actionByName("EditQuickFix"))->menuAction()->trigger();
    CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->parentWidget(), edit->window()) << "the one pop-up belongs to the main window";
    ASSERT_EQ(popup->actionList()->count(), 1);
    EXPECT_EQ(popup->actionList()->item(0)->text(), "Add ';'");
    // The key goes to the list itself, choosing the entry the way a user would from the keyboard.
    QTest::keyClick(popup->actionList(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    CodeEdit *mended = arm->findCodeEdit(Path(other), 0);
    ASSERT_NE(mended, nullptr) << "the main window opens the file the fix names";
    EXPECT_EQ(mended->bufferText(), "extern int b;\n");
}

TEST_F(LanguageServerClientTest, AServersRefusalOfAWindowRequestIsShownInTheStatusBar)
{
    // Starts from an empty message, so the first check sees what handleError did and not a
    // leftover text.
    arm->corvelStatusBar->clearMessage();
    arm->handleError(-32601, QString(), JSON::Value(), 4);
    EXPECT_TRUE(arm->corvelStatusBar->message().isEmpty()) << "a null message is ignored";
    arm->handleError(-32601, QStringLiteral("method not found"), JSON::Value(), 4);
    EXPECT_EQ(arm->corvelStatusBar->message(), "method not found");
}
