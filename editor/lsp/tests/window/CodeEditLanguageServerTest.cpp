// An editor widget bound to the real clangd on the example solution: its requests, and the
// diagnostics that come and go with an error in the text; the save notices over a scripted server.
#include "ClangdWidgetTest.h"

#include <buffer/CodeEditLine.h>
#include <input/CodeEditHost.h>
#include <lsp/LanguageServerUri.h>
#include <lsp/SemanticTokenLegend.h>
#include <view/CodeEditView.h>
#include <buffer/CodeEditLineAnnotation.h>

#include <base/json/JSONValue.h>
#include <editor/tests/RecordingPrompt.h>

#include <QTemporaryDir>

#include <QKeyEvent>
#include <QTest>

// Opens format/format.c as language 1 before the test body, so the tests below start from a
// document that clangd already knows.
class CodeEditClangdTest : public ClangdWidgetTest
{
protected:
    void SetUp() override
    {
        ClangdWidgetTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // source would be opened although the server had failed to start.
        if (!HasFatalFailure())
            openSource("format/format.c", 1);
    }
};

TEST_F(CodeEditClangdTest, DiagnosticsAppearOnTheLineWithAnErrorAndGoWhenItIsFixed)
{
    const int line = lineOf(*edit, "sum += i * i;");
    ASSERT_GE(line, 0);
    const int column = edit->lines.lineText(line).indexOf("i * i");
    // The line is looked up afresh at each call, since the annotations change while waiting. Its
    // index stays right because neither edit adds or removes a line break.
    const auto marked = [&] { return edit->lines.line(line)->hasAnnotation(CodeEditLineAnnotation::Diagnostic); };
    // An undeclared name makes the statement "sum += missing + i * i;", which still parses, so the
    // error is about the name and lies on this line.
    edit->insertText({line, column}, "missing + ", true);
    ASSERT_TRUE(waitUntil(marked, 60000));
    // The lookup by kind is what makes the cast valid; the column is where the inserted name
    // begins.
    auto *diagnostic = static_cast<CodeEditLineDiagnosticAnnotation *>(
        edit->lines.line(line)->findAnnotation(CodeEditLineAnnotation::Diagnostic, column));
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_TRUE(diagnostic->message.contains("missing")) << diagnostic->message.toStdString();
    EXPECT_EQ(diagnostic->kind, 0) << "an error";
    // The timer may have run out during the wait, so a result that has already left its id counts
    // as well as a timer still running.
    EXPECT_TRUE(edit->semanticTokenTimer.isActive() || !edit->languageServerDocument()->semanticTokenBuffer.resultId.isEmpty())
        << "semantic tokens follow the diagnostics";
    for (int other = 0; other < edit->lines.lineCount(); ++other)
        if (other != line) {
            EXPECT_FALSE(edit->lines.line(other)->hasAnnotation(CodeEditLineAnnotation::Diagnostic)) << other;
        }

    // The ten characters are exactly "missing + ", so the line gets its first text back and the
    // next diagnostics from clangd have to clear the mark.
    edit->deleteText({line, column}, {line, column + 10}, true);
    ASSERT_TRUE(waitUntil([&] { return !marked(); }, 60000));
}

TEST_F(CodeEditClangdTest, TheServerIndentsNewLinesWhileTheLanguageFormatsOnType)
{
    // Return is the key sent below, so the test makes sense just when the server names the newline
    // as its trigger.
    ASSERT_EQ(server->onTypeFormattingFirstTrigger(), QLatin1Char('\n'));
    const int usual = edit->indentMode;
    EXPECT_NE(usual, 3) << "off by default";
    const int line = lineOf(*edit, "sum += i * i;");
    ASSERT_GE(line, 0);
    LanguageServerDocument *document = edit->languageServerDocument();
    {
        // The setting holds until the end of this block; the mode must turn to 3 at once and fall
        // back after the block.
        ScopedSetting on("Text Editor/C and C++/Formatting/On Type Formatting", "Yes");
        EXPECT_EQ(edit->indentMode, 3);
        edit->setCaretPosition({line, edit->lines.lineText(line).size()});
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        // The event is delivered before the call returns, so the request is looked for before an
        // answer could have been handled.
        QApplication::sendEvent(edit.get(), &enter);
        EXPECT_TRUE(document->pendingLanguageServerRequests.contains(LanguageServerDocument::OnTypeFormattingRequest));
    }
    EXPECT_EQ(edit->indentMode, usual);
}

TEST_F(CodeEditClangdTest, OnlyTheLatestRequestOfAKindIsRemembered)
{
    LanguageServerDocument *document = edit->languageServerDocument();
    edit->setCaretPosition({lineOf(*edit, "sum += i * i;"), 4});
    edit->requestCompletion(false);
    // A kind that is not in the map reads as 0, so an id above 0 proves that the request was sent.
    const int first = document->pendingLanguageServerRequests.value(LanguageServerDocument::CompletionRequest);
    edit->showSuggestions();
    // The second id takes the place of the first under the same key, which is why two completion
    // requests add one entry to the size checked below.
    const int second = document->pendingLanguageServerRequests.value(LanguageServerDocument::CompletionRequest);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(document->explicitSuggestion);
    EXPECT_TRUE(document->pendingLanguageServerRequests.contains(LanguageServerDocument::SignatureHelpRequest));
    // One completion, one signature help, and the reference highlights the caret move asked for.
    EXPECT_TRUE(document->pendingLanguageServerRequests.contains(LanguageServerDocument::HighlightRequest));
    EXPECT_EQ(document->pendingLanguageServerRequests.size(), 3);
    EXPECT_GT(edit->sendLanguageServerSemanticTokenRequest(), 0);
}

// An empty edit group is closed with one set of flags at a time, and the pending requests show
// what endEdit made of them.
TEST_F(CodeEditClangdTest, TheGroupsFlagsSendTheRequestsTheyAskFor)
{
    LanguageServerDocument *document = edit->languageServerDocument();
    const int line = lineOf(*edit, "sum += i * i;");
    ASSERT_GE(line, 0);
    // The column where "sum" starts: word + 3 is right behind its last letter, word + 2 still has
    // the "m" after it. Typing asks for completion in the first case but not in the second.
    const int word = edit->lines.lineText(line).indexOf("sum");
    using R = LanguageServerDocument;
    struct Case {
        const char *name;
        int flags;
        int column;
        bool completion, signature;
    } cases[] = {
        {"asked for", RequestCompletion, word, true, false},
        {"typed at a word's end", TypedCharacter, word + 3, true, false},
        {"typed inside a word", TypedCharacter, word + 2, false, false},
        {"typed before the word", TypedCharacter, word, false, false},
        {"signature asked for", RequestSignature, word, false, true},
        {"signature while typing", SignatureWhileTyping, word, false, true},
        {"no pop-up to refresh", RefreshPopup, word, false, false},
    };
    for (const Case &c : cases) {
        edit->setCaretPosition({line, c.column});
        // This comes after the caret move, which can ask for requests of its own; what is found
        // below then stems from endEdit alone.
        document->pendingLanguageServerRequests.clear();
        edit->beginEdit();
        edit->endEdit(c.flags);
        EXPECT_EQ(document->pendingLanguageServerRequests.contains(R::CompletionRequest), c.completion) << c.name;
        EXPECT_EQ(document->pendingLanguageServerRequests.contains(R::SignatureHelpRequest), c.signature) << c.name;
    }

    document->pendingLanguageServerRequests.clear();
    edit->beginEdit();
    edit->endEdit(RequestHighlights);
    EXPECT_TRUE(document->pendingLanguageServerRequests.contains(R::HighlightRequest));
    {
        // The same flag is sent with the setting off, so the setting alone decides that no request
        // goes out.
        ScopedSetting references("Text Editor/Highlight References", "No");
        document->pendingLanguageServerRequests.clear();
        edit->beginEdit();
        edit->endEdit(RequestHighlights);
        EXPECT_FALSE(document->pendingLanguageServerRequests.contains(R::HighlightRequest)) << "references are not highlighted";
    }

    // The flag is set by hand to stand for links that have arrived; a group that neither edits nor
    // scrolls must leave it alone.
    document->linksReceived = true;
    edit->beginEdit();
    edit->endEdit();
    EXPECT_TRUE(document->linksReceived);
    // With the view 40 columns to the right, a caret at column 0 is out of sight, so showing it
    // means scrolling back. The flag must be gone once the group has ended.
    edit->view(0)->setLeftColumn(40);
    edit->beginEdit();
    edit->setCaretPosition({line, 0});
    edit->endEdit();
    EXPECT_FALSE(document->linksReceived) << "scrolling to the caret leaves the links stale";
}

TEST_F(CodeEditClangdTest, ANewNameMovesTheDocumentToTheServerTheHostAssigns)
{
    // A host that gives the same answer for whichever editor asks, taken from two fields that the
    // test changes between the writes. The language goes back through the reference.
    struct Host : CodeEditHost {
        LanguageServer::Server *server = nullptr;
        int language = 0;
        LanguageServer::Server *languageServerFor(CodeEdit &, int &kind) override
        {
            kind = language;
            return server;
        }
    } host;
    host.server = server.get();
    host.language = 2;
    CodeEditHost::install(&host);
    // The document is fetched once and used after both writes, so the test also relies on the
    // editor keeping the same object across a new name.
    LanguageServerDocument *document = edit->languageServerDocument();
    const QString renamed = path("format/renamed.cpp");
    // The file was opened as language 1; the new name must bring the uri, the server and language
    // 2 from the host together.
    ASSERT_TRUE(edit->writeAs(renamed));
    EXPECT_EQ(edit->server, server.get());
    EXPECT_EQ(edit->languageKind, 2);
    EXPECT_EQ(edit->uri, LanguageServer::fileNameToUri(Path(renamed)));
    EXPECT_TRUE(document->serverRunning());

    // For the next name the host has no server, so the editor must let go of the old one and
    // forget the requests still waiting for it.
    host.server = nullptr;
    host.language = 0;
    ASSERT_TRUE(edit->writeAs(path("format/notes.txt")));
    EXPECT_EQ(edit->server, nullptr) << "a text file has no server";
    EXPECT_TRUE(document->pendingLanguageServerRequests.isEmpty());
    // The host is a local object, and an editor asking it after this test would reach a dead one.
    CodeEditHost::install(nullptr);
}

TEST_F(CodeEditWidgetTest, WithoutAServerNoRequestGoesOutAndFunctionLabelsAreOneLine)
{
    edit->setLanguageServer(nullptr);
    EXPECT_FALSE(edit->languageServerDocument()->serverRunning());
    edit->requestCompletion(true);
    EXPECT_TRUE(edit->languageServerDocument()->pendingLanguageServerRequests.isEmpty());
    // An id of 0 means that nothing was sent.
    EXPECT_EQ(edit->sendLanguageServerSemanticTokenRequest(), 0);

    QVector<QPair<int, QString>> labels;
    // The double space and the line break with its indent each shrink to one space, a space goes
    // before the parenthesis, and the missing ")" is added at the end.
    QString text = "int  sum_to(int a,\n   char *b";
    CodeEdit::addFunctionLabel(text, 7, labels);
    // The text is passed by reference and comes back empty, ready for the next label. A name
    // without a parenthesis gets an empty pair.
    text = "main";
    CodeEdit::addFunctionLabel(text, 9, labels);
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0], qMakePair(7, QStringLiteral("int sum_to (int a, char *b)")));
    EXPECT_EQ(labels[1], qMakePair(9, QStringLiteral("main ()")));
}

TEST_F(CodeEditWidgetTest, EverySaveTellsTheServerOnceTheFileIsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.c");
    RecordingPrompt prompt;
    edit->setDocumentPrompt(&prompt);
    FakeLanguageServer fake;
    {
        // The server lives in this inner block, so it is gone before the messages it wrote are
        // read below.
        LanguageServer::Server server("/bin/sh", fake.arguments({}));
        server.initialize();
        writeAll(file, "int a;\n");
        ASSERT_TRUE(edit->load(Path(file)));
        edit->setLanguageServer(&server);
        edit->sendDidOpen(1);
        edit->insertText({0, 0}, "static ", true);
        ASSERT_TRUE(edit->save());
        // The copy goes to another file, yet its notice names the document's own uri, hence two
        // equal entries in the list.
        ASSERT_TRUE(edit->writeCopy(dir.filePath("copy.c")));
        // The editor belongs to the fixture and outlives the local server, so it has to be
        // detached first.
        edit->setLanguageServer(nullptr);
    }
    QStringList saves;
    for (const QByteArray &body : fake.writtenBodies()) {
        const JSON::Value message(QString::fromUtf8(body));
        if (message.findString("method") == "textDocument/didSave")
            saves.append(message.findString("params.textDocument.uri"));
    }
    const QString uri = LanguageServer::fileNameToUri(file);
    EXPECT_EQ(saves, QStringList({uri, uri})) << "the save and the copy";
}

// A document the server treats as plain C without completion still gets its semantic tokens.
TEST_F(CodeEditWidgetTest, ADocumentOfLanguageThreeAsksForTokensButNotForCompletion)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.s");
    writeAll(file, "nop\n");
    ASSERT_TRUE(edit->load(Path(file)));
    FakeLanguageServer fake;
    LanguageServer::Server server("/bin/sh", fake.arguments({}));
    server.initialize();
    edit->setLanguageServer(&server);
    edit->sendDidOpen(3);
    LanguageServerDocument *document = edit->languageServerDocument();
    ASSERT_EQ(edit->languageKind, 3);
    // Language 3 rules out both completion and highlights, so the pending map stays empty even
    // though a server is attached.
    edit->requestCompletion(true);
    document->requestHighlights();
    EXPECT_TRUE(document->pendingLanguageServerRequests.isEmpty());
    EXPECT_GT(edit->sendLanguageServerSemanticTokenRequest(), 0);
    edit->setLanguageServer(nullptr);
}

TEST_F(CodeEditWidgetTest, TheServersTokenRefreshesAskForTheTokensOnceAfterAPause)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.c");
    writeAll(file, "int a;\n");
    ASSERT_TRUE(edit->load(Path(file)));
    // Two refreshes in one burst; the document is open on the server before they arrive.
    const QByteArray refresh = FakeLanguageServer::frame(
        R"({"jsonrpc":"2.0","id":90,"method":"workspace/semanticTokens/refresh","params":{}})");
    FakeLanguageServer fake;
    LanguageServer::Server server("/bin/sh", fake.arguments({refresh + refresh}, 0.5));
    server.initialize();
    edit->setLanguageServer(&server);
    edit->sendDidOpen(1);
    // The closing quote is part of the search text, so a "full/delta" request is not counted. Each
    // match adds 1.
    const auto tokenRequests = [&] {
        int count = 0;
        for (const QByteArray &body : fake.writtenBodies())
            count += body.contains("\"textDocument/semanticTokens/full\"");
        return count;
    };
    EXPECT_TRUE(waitUntil([&] { return tokenRequests() > 0; })) << "the timer reaches the request";
    // Half a second is twice the 250 ms of the token timer, long enough for a second request to
    // show up if the burst had caused one.
    QTest::qWait(500);
    EXPECT_EQ(tokenRequests(), 1) << "the burst is one request";
    edit->setLanguageServer(nullptr);
}

// What the server document reads of the settings follows their changes; a token result sets the
// editor's inactive-code display while the editor core shows inactive code.
TEST_F(CodeEditWidgetTest, TheServerDocumentFollowsTheSettingsAndSetsTheInactiveCodeDisplay)
{
    edit->setLanguageServer(nullptr);
    LanguageServerDocument *document = edit->languageServerDocument();
    {
        ScopedSetting lines("Text Editor/Extra Formatting/LinesAtEOF", "2");
        ScopedSetting definitions("Text Editor/Preprocessor Definition Suggestions", "Yes");
        // The settings are read again while both scoped values hold; "2" must arrive as a number
        // and "Yes" as true.
        edit->readSettings();
        EXPECT_EQ(document->settings.linesAtEndOfFile, 2);
        EXPECT_TRUE(document->settings.preprocessorDefinitionSuggestions);
    }

    LanguageServer::ClangdServer server(QString(), {});
    auto *legend = new CorvelLanguageServer::UserData;
    // Token type 0 now means a comment, which the result below relies on.
    legend->comment = 0;
    server.setUserData(legend);
    // The field is set directly, without setLanguageServer, and cleared the same way before the
    // local server is destroyed.
    edit->server = &server;
    edit->setLines({"#if 0", "x", "#endif"});
    edit->inactiveShading = false;
    // The five numbers are one token: one line down, column 0, length 1, type 0, no modifiers.
    // That is the "x" between "#if 0" and "#endif", marked as a comment though its text is none.
    edit->handleLanguageServerResult("textDocument/semanticTokens/full",
                                         JSON::Value(QStringLiteral("{\"data\":[1,0,1,0,0]}")), -1);
    EXPECT_TRUE(edit->lines.line(1)->flags & CodeEditLine::InactiveCode);
    EXPECT_TRUE(edit->inactiveShading);
    edit->server = nullptr;
}

// The editor is its document's client: the server holds the editor itself, so its notifications
// and requests about the document reach the editor's own handlers.
TEST_F(CodeEditWidgetTest, TheServerAnswersTheEditorItself)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.c");
    writeAll(file, "int a = b;\n");
    const QByteArray uri = LanguageServer::fileNameToUri(file).toUtf8();
    FakeLanguageServer fake;
    // The range from 8 to 9 covers the "b" of "int a = b;", its end being exclusive. The uri must
    // equal the one the editor announces for the diagnostic to reach it.
    const QByteArray later =
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{"
                                  "\"uri\":\"" + uri + "\",\"diagnostics\":[{\"severity\":1,\"message\":\"no b\","
                                  "\"range\":{\"start\":{\"line\":0,\"character\":8},\"end\":{\"line\":0,"
                                  "\"character\":9}}}]}}") +
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"workspace/semanticTokens/refresh\","
                                  "\"params\":null}");
    // The reply to initialize is an entry of its own, which leaves room to open the document
    // before the later messages come.
    LanguageServer::Server server("/bin/sh",
                                  fake.arguments({FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":"
                                                                            "{\"capabilities\":{}}}"),
                                                  later},
                                                 1.0));
    // The spy exists before the server starts, so the signal cannot be missed.
    QSignalSpy initialized(&server, &LanguageServer::Server::initialized);
    ASSERT_TRUE(server.initialize());
    ASSERT_TRUE(waitUntil([&] { return initialized.count() == 1; }));
    ASSERT_TRUE(edit->load(Path(file)));
    edit->setLanguageServer(&server);
    edit->sendDidOpen(1);
    EXPECT_TRUE(server.isOpen(edit.get()));
    // Stopped so that a timer found running below is not left over from opening the document.
    edit->semanticTokenTimer.stop();
    ASSERT_TRUE(waitUntil([&] { return edit->lines.line(0)->hasAnnotation(CodeEditLineAnnotation::Diagnostic); }));
    EXPECT_TRUE(edit->semanticTokenTimer.isActive()) << "the refresh restarts the editor's token timer";
    EXPECT_EQ(edit->semanticTokenTimer.interval(), 250);
    edit->setLanguageServer(nullptr);
}
