/*
 * Runs the language server client against a shell process that plays back prepared output and
 * keeps what it was sent, and checks both directions of the traffic. Incoming bytes are cut into
 * framed messages and routed by request id or document URI to a document that records each call as
 * a line of text. Outgoing messages are compared as exact JSON after the client has been
 * destroyed. Request ids are counted from 1, which initialize takes, so prepared answers carry
 * fixed ids and the order of calls in a test matters. Other tests cover restarts, logging and the
 * helpers for URIs, names and JSON.
 */
#include "FakeLanguageServer.h"

#include <editor/lsp/InitializeParameters.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/LanguageServerNames.h>
#include <editor/lsp/LanguageServerUri.h>
#include <base/core/Logging.h>
#include <base/json/JSONValue.h>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <ProcessLogFile.h>

using namespace LanguageServer;

namespace {

// Records what the server delivers, batch by batch.
class RecordingDocument : public TextDocumentInterface
{
public:
    // Notes the member "tag", which the notifications built below carry so that a test can tell
    // them apart.
    void handleNotification(const QString &method, const JSON::Value &params) override
    {
        events << "notification " + method + " " + params.findString(QStringLiteral("tag"));
    }
    void handleRequest(const QString &method, const JSON::Value &, int id) override
    {
        events << QStringLiteral("request %1 %2").arg(method).arg(id);
    }
    // The result is written as JSON without blanks, so expected events hold it as one short string
    // such as {"x":1}.
    void handleResult(const QString &method, const JSON::Value &result, int id) override
    {
        events << QStringLiteral("result %1 %2 %3").arg(method).arg(id).arg(result.toJson(true));
    }
    void handleError(int code, const QString &message, const JSON::Value &, int id) override
    {
        events << QStringLiteral("error %1 %2 %3").arg(code).arg(message).arg(id);
    }
    // The markers for the start and end of a batch show which messages were delivered from the
    // same read.
    void beginUpdate() override { events << QStringLiteral("begin"); }
    void endUpdate() override { events << QStringLiteral("end"); }
    void refreshSemanticTokens() override { events << QStringLiteral("refresh"); }

    QStringList events;
};

// Builds a framed notification for one fixed URI. It reaches a document only if that was opened
// under the same URI, so tests that wait for it call didOpen with this one.
QByteArray notification(const char *tag)
{
    return FakeLanguageServer::frame(
        QByteArray("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{\"uri\":"
                   "\"file:///w/a.c\",\"tag\":\"") +
        tag + "\"}}");
}

// The suite's log of this test program, where the servers' process errors go.
ProcessLogFile logFile(QStringLiteral("language-server-test"));

// Global because the log callback is a plain function pointer and cannot capture. Tests clear it
// before they collect.
QStringList logged;
void collectLog(const char *text)
{
    logged << QString::fromUtf8(text);
}

} // namespace

TEST(LanguageServerTest, UrisEscapeTheReservedBytesAndComeBack)
{
    EXPECT_EQ(fileNameToUri(Path(QStringLiteral("/a b/\u00e4.c"))), QStringLiteral("file:///a%20b/%C3%A4.c"));
    EXPECT_EQ(fileNameToUri(Path(QStringLiteral("/x/(1)+[2]#;@=.c"))),
              QStringLiteral("file:///x/%281%29%2B%5B2%5D%23%3B%40%3D.c"));
    EXPECT_EQ(uriToFileName(QStringLiteral("file:///a%20b/%C3%A4.c")).toString(), QStringLiteral("/a b/\u00e4.c"));
    // An escape cut short at the end is kept as text instead of being dropped or read past the
    // end.
    EXPECT_EQ(uriToFileName(QStringLiteral("file:///x%2")).toString(), QStringLiteral("/x%2"));
    // Hex digits may be lower case, and an escaped slash comes back as a real separator.
    EXPECT_EQ(uriToFileName(QStringLiteral("file:///a%2fb")).toString(), QStringLiteral("/a/b"));
    // A URI of another scheme gives an empty path, which callers can test for.
    EXPECT_TRUE(uriToFileName(QStringLiteral("http://host/a.c")).isEmpty());
}

TEST(LanguageServerTest, NameTables)
{
    EXPECT_EQ(languageId(1), "c");
    EXPECT_EQ(languageId(2), "cpp");
    EXPECT_EQ(languageId(3), "c");
    // Numbers outside a table give a fallback rather than an error: an empty string here, "None"
    // for severities and "Unknown" for symbol kinds.
    EXPECT_EQ(languageId(4), "");
    EXPECT_EQ(diagnosticSeverityName(2), "Warning");
    EXPECT_EQ(diagnosticSeverityName(5), "None");
    EXPECT_EQ(symbolKindName(1), "File");
    EXPECT_EQ(symbolKindName(26), "TypeParameter");
    EXPECT_EQ(symbolKindName(27), "Unknown");
    // Kind 22 is an enum member in the protocol and shares the group of the enumerations. A kind
    // without a group, such as 2, gives an empty name.
    EXPECT_EQ(symbolKindGroupName(22), "Enumerations");
    EXPECT_EQ(symbolKindIcon(22), "enumeration");
    EXPECT_EQ(symbolKindGroupName(2), "");
    EXPECT_EQ(symbolKindGroupName(12), "Functions");
}

TEST(LanguageServerTest, ClangdHidesKeywordHighlightsOfTextKind)
{
    // Neither server is initialized, so the empty program name does not matter and no process
    // runs.
    ClangdServer clangd(QString(), {});
    Server plain(QString(), {});
    for (const char *word : {"for", "while", "do", "return"}) {
        EXPECT_FALSE(clangd.acceptsHighlight(1, QLatin1String(word))) << word;
        EXPECT_TRUE(clangd.acceptsHighlight(2, QLatin1String(word))) << word;
        EXPECT_TRUE(plain.acceptsHighlight(1, QLatin1String(word))) << word;
    }
    // The comparison is case sensitive, so an identifier such as Return keeps its highlight.
    EXPECT_TRUE(clangd.acceptsHighlight(1, QStringLiteral("Return")));
    EXPECT_EQ(clangd.signatureHelpTrigger(), QLatin1Char('('));
}

// Messages that share a read, a header and a body split over reads, a malformed body, an unknown
// id, results, errors and server requests: each goes to its document in read batches.
TEST(LanguageServerTest, SplitsTheOutputIntoMessagesAndRoutesThem)
{
    FakeLanguageServer fake;
    // The legend names "variable" twice and the trigger list holds a two-character string and a
    // number, to show below what is kept of them.
    const QByteArray initializeResult = FakeLanguageServer::frame(
        "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"capabilities\":{\"semanticTokensProvider\":{\"legend\":{"
        "\"tokenTypes\":[\"variable\",\"function\",\"variable\",\"comment\"],\"tokenModifiers\":[\"declaration\","
        "\"definition\"]}},\"completionProvider\":{\"triggerCharacters\":[\".\",\"->\",\">\",3]},"
        "\"documentOnTypeFormattingProvider\":{\"firstTriggerCharacter\":\"\\n\",\"moreTriggerCharacter\":[\"}\"]}}}}");
    const QByteArray third = notification("C");
    // The first read holds four whole messages, one of them malformed, and then the first 9 bytes
    // of the next header. The next chunk ends inside that message's body, so it completes nothing.
    const QByteArray chunk0 = initializeResult + notification("A") + FakeLanguageServer::frame("{bad json") +
                              notification("B") + third.left(9);
    const QByteArray chunk1 = third.mid(9, 30);
    // After the rest of the third notification, id 2 is answered twice. The first answer uses up
    // the pending entry, so the second finds none and is dropped. The header with length 0 has no
    // body to deliver, and no document is open under the URI of other.c.
    const QByteArray chunk2 =
        third.mid(39) + FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":{\"x\":1}}") +
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":null}") +
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":3,\"error\":{\"code\":-32600,\"message\":\"no\"}}") +
        "Content-Type: x\r\nContent-Length: 0\r\n\r\n" +
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"workspace/configuration\",\"params\":{"
                                  "\"uri\":\"file:///w/a.c\"}}") +
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"method\":\"x\",\"params\":{\"uri\":\"file:///w/other.c\"}}") +
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":6,\"method\":\"workspace/semanticTokens/refresh\","
                                  "\"params\":null}");
    Server server(QStringLiteral("/bin/sh"), fake.arguments({chunk0, chunk1, chunk2}));
    QSignalSpy initialized(&server, &Server::initialized);
    QSignalSpy refresh(&server, &Server::workspaceSemanticTokensRefresh);
    RecordingDocument doc;
    ASSERT_TRUE(server.initialize());
    server.didOpen(&doc, 1, QStringLiteral("file:///w/a.c"), QStringLiteral("int a;"));
    // The ids must come out as 2 and 3, since the prepared answers name them.
    EXPECT_EQ(server.hover(&doc, {0, 0}), 2);
    EXPECT_EQ(server.hover(&doc, {1, 0}), 3);
    // The refresh request is the last message written, so once its signal has come everything
    // before it has been handled.
    ASSERT_TRUE(waitUntil([&] { return refresh.count() == 1; }));
    EXPECT_EQ(initialized.count(), 1);
    // There are three chunks but two batches, since the middle one delivered nothing. The
    // malformed body is skipped without harm to the notification behind it.
    EXPECT_EQ(doc.events, QStringList({"begin", "notification textDocument/publishDiagnostics A",
                                       "notification textDocument/publishDiagnostics B", "end", "begin",
                                       "notification textDocument/publishDiagnostics C",
                                       "result textDocument/hover 2 {\"x\":1}", "error -32600 no 3",
                                       "request workspace/configuration 5", "refresh", "end"}));
    // With a name listed twice the single lookup gives the first index, and the plural one gives
    // both.
    EXPECT_EQ(server.tokenTypeIndex("variable"), 0);
    EXPECT_EQ(server.tokenTypeIndices("variable"), std::vector<int>({0, 2}));
    EXPECT_EQ(server.tokenTypeIndex("macro"), -1);
    EXPECT_EQ(server.tokenTypeName(3), "comment");
    EXPECT_EQ(server.tokenTypeName(4), "");
    // The argument is a bit set: 3 has bits 0 and 1 set, which select the first two names of the
    // legend.
    EXPECT_EQ(server.tokenModifierNames(3), QStringList({"declaration", "definition"}));
    // Just strings of one character can be triggers, so "->" and the number 3 are left out.
    EXPECT_EQ(server.completionTriggerCharacters(), std::vector<QChar>({'.', '>'}));
    EXPECT_EQ(server.onTypeFormattingFirstTrigger(), QChar('\n'));
    EXPECT_EQ(server.onTypeFormattingMoreTriggers(), std::vector<QChar>({'}'}));
    EXPECT_EQ(server.pendingRequestCount(), 0);
}

// The exact texts written, document versions, escapes and the bookkeeping of closing a document.
TEST(LanguageServerTest, WritesTheCataloguedMessages)
{
    FakeLanguageServer fake;
    RecordingDocument a, b;
    {
        Server server(QStringLiteral("/bin/sh"), fake.arguments({}));
        // The parameters are sent without the blanks and line feed between their members, while
        // the blanks inside the string stay.
        server.setInitializeParameters(QStringLiteral("{ \"a\" : \"x y\\\" z\",\n \"b\": [1, 2] }"));
        ASSERT_TRUE(server.initialize());
        // Holds what JSON has to escape or encode: a quote, a backslash, a tab, both kinds of line
        // end and a letter outside ASCII.
        const QString text = QStringLiteral("char *s = \"q\\\\\";\n\tint \u00e4;\r\n");
        server.didOpen(&a, 2, QStringLiteral("file:///w/a b.cpp"), text);
        server.didOpen(&b, 1, QStringLiteral("file:///w/b.c"), QString());
        server.didChange(&a, {1, 0, 2, 0}, QStringLiteral("x\"y"));
        server.didChange(&a, {0, 1, 0, 1}, QStringLiteral("\n"));
        server.completion(&a, {3, 1}, 2, '"');
        server.completion(&a, {3, 1}, 1, QChar());
        server.signatureHelp(&a, {3, 1}, 2, true, '(');
        server.semanticTokens(&a, QString());
        server.semanticTokens(&a, QStringLiteral("7"));
        server.rangeFormatting(&a, {1, 2, 3, 4}, 4, false);
        server.workspaceSymbol(&a, QStringLiteral("ma"));
        // Seven requests for the document and the initialize request, which nobody answers here.
        // They take the ids 1 to 8.
        EXPECT_EQ(server.pendingRequestCount(), 8);
        server.didClose(&a);
        // Closing a document forgets its seven requests, so a late answer cannot reach it any
        // more.
        EXPECT_EQ(server.pendingRequestCount(), 1) << "only the initialize request is left";
        // Writes two messages: the new settings and, for the document still open, a change without
        // content that raises its version from 1 to 2.
        server.updateCompilationDatabase(QStringLiteral("{\"/w/b.c\":{}}"));
        EXPECT_EQ(server.shutdown(), 9);
        // A document opens with version 1 and each change adds one, so two changes make 3.
        EXPECT_EQ(a.version, 3);
        EXPECT_EQ(b.version, 2);
    }
    // Read after the server's scope has ended, when its last messages are written as well.
    const QList<QByteArray> bodies = fake.writtenBodies();
    ASSERT_EQ(bodies.size(), 17);
    // The inner parameters are compared as text, so the order of the members counts too.
    EXPECT_EQ(bodies[0], "{\"jsonrpc\":\"2.0\",\"method\":\"initialize\",\"id\":1,\"params\":{\"a\":\"x y\\\" z\",\"b\":[1,2]}}");
    const JSON::Value open(QString::fromUtf8(bodies[1]));
    EXPECT_EQ(open.findString("params.textDocument.text"), QStringLiteral("char *s = \"q\\\\\";\n\tint \u00e4;\r\n"));
    EXPECT_EQ(open.findString("params.textDocument.languageId"), "cpp");
    EXPECT_EQ(open.findNumber("params.textDocument.version"), 1);
    EXPECT_EQ(bodies[3], "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didChange\",\"params\":{\"contentChanges\":[{"
                         "\"range\":{\"end\":{\"character\":2,\"line\":0},\"start\":{\"character\":1,\"line\":0}},"
                         "\"text\":\"x\\\"y\"}],\"textDocument\":{\"uri\":\"file:///w/a b.cpp\",\"version\":2}}}");
    // The trigger character is escaped like other text. The next completion passes a null
    // character, and its context has no triggerCharacter at all.
    EXPECT_EQ(bodies[5], "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/completion\",\"id\":2,\"params\":{"
                         "\"textDocument\":{\"uri\":\"file:///w/a b.cpp\"},\"position\":{\"character\":3,\"line\":1},"
                         "\"context\":{\"triggerKind\":2,\"triggerCharacter\":\"\\\"\"}}}");
    EXPECT_TRUE(bodies[6].endsWith("\"context\":{\"triggerKind\":1}}}"));
    EXPECT_TRUE(bodies[7].endsWith("\"context\":{\"triggerKind\":2,\"isRetrigger\":true,\"triggerCharacter\":\"(\"}}}"));
    // An empty previous result id asks for all tokens; a given one asks for a delta against it.
    EXPECT_TRUE(bodies[8].contains("\"method\":\"textDocument/semanticTokens/full\","));
    EXPECT_TRUE(bodies[9].contains("\"method\":\"textDocument/semanticTokens/full/delta\","));
    EXPECT_TRUE(bodies[9].endsWith("\"previousResultId\":\"7\"}}"));
    EXPECT_TRUE(bodies[10].endsWith("\"range\":{\"end\":{\"character\":3,\"line\":4},\"start\":{\"character\":1,"
                                    "\"line\":2}},\"options\":{\"tabSize\":4,\"insertSpaces\":false}}}"));
    EXPECT_TRUE(bodies[11].contains("\"params\":{\"query\":\"ma\",\"partialResultToken\":9,\"workDoneToken\":\""));
    EXPECT_TRUE(bodies[12].contains("\"method\":\"textDocument/didClose\""));
    EXPECT_EQ(bodies[13], "{\"jsonrpc\":\"2.0\",\"method\":\"workspace/didChangeConfiguration\",\"params\":{"
                          "\"settings\":{\"compilationDatabaseChanges\":{\"/w/b.c\":{}}}}}");
    EXPECT_EQ(bodies[14], "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didChange\",\"params\":{\"contentChanges\":"
                          "[],\"textDocument\":{\"uri\":\"file:///w/b.c\",\"version\":2}}}");
    EXPECT_EQ(bodies[15], "{\"jsonrpc\":\"2.0\",\"method\":\"shutdown\",\"id\":9,\"params\":{}}");
    EXPECT_EQ(bodies[16], "{\"jsonrpc\":\"2.0\",\"method\":\"exit\",\"params\":{}}");
}

TEST(LanguageServerTest, UnansweredRequestsExpireWhenTheServerNextWrites)
{
    FakeLanguageServer fake;
    const QByteArray late = FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":1}");
    // The pause of 0.4 is longer than the lifetime of 200 ms set next, so both requests are too
    // old when the first output comes.
    Server server(QStringLiteral("/bin/sh"), fake.arguments({notification("A"), late}, 0.4));
    server.setRequestLifetime(200);
    RecordingDocument doc;
    ASSERT_TRUE(server.initialize());
    server.didOpen(&doc, 1, QStringLiteral("file:///w/a.c"), QString());
    server.hover(&doc, {0, 0});
    EXPECT_EQ(server.pendingRequestCount(), 2);
    ASSERT_TRUE(waitUntil([&] { return doc.events.size() >= 3; }));
    // Old requests are dropped when output arrives. The initialize request is no exception and
    // goes along with the hover.
    EXPECT_EQ(server.pendingRequestCount(), 0) << "both were older than the lifetime when output came";
    // Long enough for the late answer to id 2 to arrive. Its entry has expired, so the events must
    // not grow beyond the one batch.
    QTest::qWait(700);
    EXPECT_EQ(doc.events, QStringList({"begin", "notification textDocument/publishDiagnostics A", "end"}));
}

// The initialize answer arrives while the server waits for its process to end: nobody hears it.
TEST(LanguageServerTest, AnAnswerReadWhileTheServerIsDeletedReachesNobody)
{
    FakeLanguageServer fake;
    const QByteArray answer =
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"capabilities\":{}}}") +
        FakeLanguageServer::frame("{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":1}");
    // Created with new so that the test chooses the moment of its end. The receiver and the
    // document outlive it, so a call made during destruction would be recorded.
    auto *server = new Server(QStringLiteral("/bin/sh"), fake.arguments({answer}, 0.3));
    QObject receiver;
    int initialized = 0;
    QObject::connect(server, &Server::initialized, &receiver, [&] { ++initialized; });
    RecordingDocument doc;
    ASSERT_TRUE(server->initialize());
    server->didOpen(&doc, 1, QStringLiteral("file:///w/a.c"), QString());
    server->hover(&doc, {0, 0});
    // No event loop runs between the requests and this line, so the answers can be read just while
    // the destructor waits for the process.
    delete server;
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(doc.events, QStringList());
}

TEST(LanguageServerTest, LogsByLevel)
{
    FakeLanguageServer fake;
    for (int level : {0, 3}) {
        logged.clear();
        {
            // The extra shell command writes to the error stream, whose text goes to the same
            // callback as the messages when the level allows.
            Server server(QStringLiteral("/bin/sh"),
                          fake.arguments({notification("A")}, 0.2, QStringLiteral("echo oops >&2; ")));
            server.setLogFunction(collectLog);
            server.setLogLevel(level);
            RecordingDocument doc;
            server.initialize();
            server.didOpen(&doc, 1, QStringLiteral("file:///w/a.c"), QString());
            ASSERT_TRUE(waitUntil([&] { return !doc.events.isEmpty(); }));
            // A message of level 1 passes at level 3 and is held back at level 0.
            server.log(1, QStringLiteral("one"));
        }
        if (level == 0) {
            EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
        } else {
            EXPECT_TRUE(logged.contains("oops"));
            EXPECT_TRUE(logged.contains("one"));
            // Message bodies are logged in an indented form, with the brace on a line of its own.
            // The test itself asks for two writes, initialize and didOpen, so at least one more
            // comes from the server unasked.
            EXPECT_GE(logged.filter(QRegExp("^Write:\n\\{\n")).size(), 3) << logged.join('|').toStdString();
            EXPECT_EQ(logged.filter(QRegExp("^Read:\n")).size(), 1);
        }
    }
}

// Lengths that no message can have, or a header that never ends, must not be trusted: the server
// is killed and restarted, as often as its restarts allow.
TEST(LanguageServerTest, BadHeadersRestartTheServer)
{
    // 4294967297 is 2^32 + 1, which would turn into a length of 1 if it were cut to 32 bits. The
    // second case is the smallest length above the bound, and the third never sends a line end.
    const struct {
        const char *name;
        QByteArray output;
    } cases[] = {
        {"past 32 bits", "Content-Length: 4294967297\r\n\r\n{}"},
        {"beyond the bound", "Content-Length: " + QByteArray::number(Server::maxBodySize + 1) + "\r\n\r\n"},
        {"endless header", QByteArray(Server::maxHeaderLine * 3, 'x')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeLanguageServer fake;
        Server server(QStringLiteral("/bin/sh"), fake.arguments({c.output}, 0.05));
        // One restart allowed means two lives, and both send the same bad header. After the second
        // the process stays down.
        server.setRestartLimit(1);
        QSignalSpy restarted(&server, &Server::restarted);
        QSignalSpy initialized(&server, &Server::initialized);
        ASSERT_TRUE(server.initialize());
        ASSERT_TRUE(waitUntil([&] { return restarted.count() == 1 && server.processState() == QProcess::NotRunning; }));
        // Gives a restart beyond the limit time to show before the count is compared.
        QTest::qWait(200);
        EXPECT_EQ(restarted.count(), 1);
        EXPECT_EQ(initialized.count(), 0) << "nothing past the bad header was read";
    }
}

// A length that does not read as a number counts as none: no body is read and the next message
// arrives as usual.
TEST(LanguageServerTest, AnUnreadableLengthReadsNoBody)
{
    // The last value has 20 digits and is too large even for 64 bits, so it counts as unreadable
    // and not as too long, unlike the 2^32 + 1 above.
    for (const char *length : {"-5", "12abc", "99999999999999999999"}) {
        SCOPED_TRACE(length);
        FakeLanguageServer fake;
        Server server(QStringLiteral("/bin/sh"),
                      fake.arguments({"Content-Length: " + QByteArray(length) + "\r\n\r\n" + notification("A")}));
        QSignalSpy restarted(&server, &Server::restarted);
        RecordingDocument doc;
        ASSERT_TRUE(server.initialize());
        server.didOpen(&doc, 1, QStringLiteral("file:///w/a.c"), QString());
        // Had "12abc" been read as 12, the first 12 bytes of the next header would have gone as a
        // body and the notification would be lost.
        ASSERT_TRUE(waitUntil([&] { return doc.events.contains("notification textDocument/publishDiagnostics A"); }));
        EXPECT_EQ(restarted.count(), 0);
    }
}

// A server that keeps ending is started at most eleven times, and past that its end starts nothing
// and says nothing, even with errors logged; a program that cannot be started is not tried again.
TEST(LanguageServerTest, RestartsAreBounded)
{
    FakeLanguageServer fake;
    // The script adds one line to this file per start, so starts can be counted independently of
    // what the server reports.
    const QString starts = fake.dir.filePath("starts");
    // Gives 0 while the file does not exist, which is so until the first process has run.
    const auto startCount = [&] {
        QFile file(starts);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    // Each life reads the start of its initialize request, so that no write meets a closed pipe.
    Server server(QStringLiteral("/bin/sh"),
                  {"-c", QStringLiteral("echo x >> '%1'; read -r line; exit 3").arg(starts)});
    QSignalSpy restarted(&server, &Server::restarted);
    const int mask = logMask;
    setLogMask(1);
    // The log file is shared by the whole test program, so just what is added from here on is
    // compared.
    const qint64 logStart = logFile.end();
    ASSERT_TRUE(server.initialize());
    // Both conditions are needed: the process is also down for a moment between two lives, and the
    // eleventh line is written before that life ends.
    ASSERT_TRUE(waitUntil([&] { return startCount() == 11 && server.processState() == QProcess::NotRunning; }));
    QTest::qWait(300);
    EXPECT_EQ(logFile.since(logStart).toStdString(), "");
    setLogMask(mask);
    // Ten restarts and the first start make the eleven lines in the file.
    EXPECT_EQ(restarted.count(), 10);
    EXPECT_EQ(server.restartCount(), 10);
    EXPECT_EQ(startCount(), 11);

    Server missing(QStringLiteral("/nonexistent/clangd"), {});
    QSignalSpy missingRestarted(&missing, &Server::restarted);
    logged.clear();
    missing.setLogFunction(collectLog);
    // A failed start is reported by the return value. It leaves no request behind and leads to no
    // restart.
    EXPECT_FALSE(missing.initialize());
    EXPECT_EQ(missing.pendingRequestCount(), 0) << "no initialize request without a process";
    QTest::qWait(100);
    EXPECT_EQ(missingRestarted.count(), 0);
    EXPECT_TRUE(logged.isEmpty()) << "log level 0 passes nothing to the callback";
}

// The remaining requests' params, each as the server receives it.
TEST(LanguageServerTest, RequestTemplates)
{
    FakeLanguageServer fake;
    RecordingDocument doc;
    // Requests that a window makes name the document by its URI, while the others take the
    // document itself.
    ClientInterface window;
    const Position at{3, 2};
    const Range range{1, 2, 3, 4};
    // Declared outside the scope because the comparison comes after the server is gone.
    QList<QPair<QString, QString>> expected;
    {
        Server server(QStringLiteral("/bin/sh"), fake.arguments({}));
        server.initialize();
        server.didOpen(&doc, 3, QStringLiteral("file:///w/a.c"), QString());
        // These prefixes leave their last brace open, so each expected text adds its own members
        // and closes it.
        const QString u = QStringLiteral("{\"textDocument\":{\"uri\":\"file:///w/a.c\"}");
        const QString p = u + QStringLiteral(",\"position\":{\"character\":3,\"line\":2}");
        const QString r = u + QStringLiteral(",\"range\":{\"end\":{\"character\":3,\"line\":4},\"start\":{\"character\":1,"
                                             "\"line\":2}}");
        server.hover(&doc, at);
        expected << qMakePair(QStringLiteral("textDocument/hover"), p + "}");
        server.documentHighlight(&doc, at);
        expected << qMakePair(QStringLiteral("textDocument/documentHighlight"), p + "}");
        server.declaration(&window, doc.uri, at);
        expected << qMakePair(QStringLiteral("textDocument/declaration"), p + "}");
        server.definition(&window, doc.uri, at);
        expected << qMakePair(QStringLiteral("textDocument/definition"), p + "}");
        server.prepareRename(&doc, at);
        expected << qMakePair(QStringLiteral("textDocument/prepareRename"), p + "}");
        server.references(&window, doc.uri, at, true);
        expected << qMakePair(QStringLiteral("textDocument/references"), p + ",\"context\":{\"includeDeclaration\":true}}");
        server.rename(&window, doc.uri, at, QStringLiteral("n\"x"));
        expected << qMakePair(QStringLiteral("textDocument/rename"), p + ",\"newName\":\"n\\\"x\"}");
        server.documentLink(&doc);
        expected << qMakePair(QStringLiteral("textDocument/documentLink"), u + "}");
        server.documentSymbol(&window, doc.uri);
        expected << qMakePair(QStringLiteral("textDocument/documentSymbol"), u + "}");
        server.foldingRange(&doc);
        expected << qMakePair(QStringLiteral("textDocument/foldingRange"), u + "}");
        server.formatting(&doc, 8, true);
        expected << qMakePair(QStringLiteral("textDocument/formatting"), u + ",\"options\":{\"tabSize\":8,\"insertSpaces\":true}}");
        server.onTypeFormatting(&doc, at, '\n', 2, false);
        expected << qMakePair(QStringLiteral("textDocument/onTypeFormatting"),
                              p + ",\"ch\":\"\\n\",\"options\":{\"tabSize\":2,\"insertSpaces\":false}}");
        // The diagnostic is passed as JSON text and goes into the array as an object, not as a
        // quoted string.
        server.codeAction(&doc, range, 1, QStringLiteral("{\"message\":\"m\"}"));
        expected << qMakePair(QStringLiteral("textDocument/codeAction"),
                              r + ",\"context\":{\"diagnostics\":[{\"message\":\"m\"}],\"triggerKind\":1}}");
        // The parameters of this request are the URI itself, without a textDocument member around
        // it.
        server.switchSourceHeader(&window, doc.uri);
        expected << qMakePair(QStringLiteral("textDocument/switchSourceHeader"), QStringLiteral("{\"uri\":\"file:///w/a.c\"}"));
        server.ast(&doc);
        expected << qMakePair(QStringLiteral("textDocument/ast"), u + "}");
        server.ast(&doc, range);
        expected << qMakePair(QStringLiteral("textDocument/ast"), r + "}");
        server.signatureHelp(&doc, at, 1, false, QChar());
        expected << qMakePair(QStringLiteral("textDocument/signatureHelp"),
                              p + ",\"context\":{\"triggerKind\":1,\"isRetrigger\":false}}");
        server.didSave(&doc);
        expected << qMakePair(QStringLiteral("textDocument/didSave"), u + "}");
    }
    const QList<QByteArray> bodies = fake.writtenBodies();
    // Three bodies have no entry in the list: initialize and didOpen in front, which explains the
    // i + 2 below, and one at the end.
    ASSERT_EQ(bodies.size(), expected.size() + 3);
    EXPECT_TRUE(bodies[1].contains("\"languageId\":\"c\""));
    for (int i = 0; i < expected.size(); ++i) {
        const QString body = QString::fromUtf8(bodies[i + 2]);
        EXPECT_TRUE(body.contains("\"method\":\"" + expected[i].first + "\"")) << body.toStdString();
        // The comparison starts at the params member and reaches the end of the body, so extra
        // members would be noticed while the id is left open.
        EXPECT_TRUE(body.endsWith(",\"params\":" + expected[i].second + "}")) << body.toStdString();
    }
}

TEST(LanguageServerTest, CompactJsonDropsBlanksAndLineFeedsOutsideStrings)
{
    // An escaped quote does not end a string, but the quote after an escaped backslash does. If
    // the last string seemed still open, the blank before the final brace would stay. Tabs are
    // kept, as the one before "d" shows.
    EXPECT_EQ(LanguageServer::compactJson("{\"a\": 1,\n \"b c\": \"x \\\" y\",\t\"d\": \"\\\\\" }"),
              "{\"a\":1,\"b c\":\"x \\\" y\",\t\"d\":\"\\\\\"}");
}

TEST(LanguageServerTest, InitializeParameters)
{
    InitializeParameters parameters;
    parameters.productName = QStringLiteral("halvane");
    parameters.version = QStringLiteral("2.1");
    parameters.processId = 4711;
    parameters.hasProject = true;
    // Relative paths are joined to the directory, whether they are attached to the option or
    // follow it as the next argument. An absolute path, other options and a last -I without a path
    // stay as they are.
    parameters.fallbackFlags = absoluteIncludeOptions({"-Iinc", "-I/abs", "-isystem", "sys", "-DX=\"a b\"", "-I"}, "/p");
    EXPECT_EQ(parameters.fallbackFlags, QStringList({"-I/p/inc", "-I/abs", "-isystem", "/p/sys", "-DX=\"a b\"", "-I"}));
    const QString text = parameters.toJson();
    const JSON::Value json(text);
    EXPECT_EQ(json.findArray("initializationOptions.fallbackFlags").size(), 6);
    // The quotes in this flag have to be escaped on the way out to come back unchanged.
    EXPECT_EQ(json.findArray("initializationOptions.fallbackFlags")[4]->toString(), "-DX=\"a b\"");
    // The protocol numbers completion kinds from 1 to 25 and symbol kinds from 1 to 26, and both
    // lists name them all.
    EXPECT_EQ(json.findArray("capabilities.textDocument.completion.completionItemKind.valueSet").size(), 25);
    EXPECT_EQ(json.findArray("capabilities.workspace.symbol.symbolKind.valueSet").size(), 26);
    EXPECT_EQ(json.findString("clientInfo.version"), "2.1");
    EXPECT_EQ(json.findNumber("processId"), 4711);
    int at = -1;
    for (const char *member : {"\"capabilities\"", "\"clientInfo\"", "\"initializationOptions\"", "\"locale\":\"en-gb\"",
                               "\"processId\"", "\"rootPath\":null", "\"rootUri\":null", "\"trace\":\"off\"",
                               "\"workspaceFolders\":null"}) {
        // Each search starts behind the previous find, so the members must come in this order. A
        // missing one gives -1 and fails.
        const int next = text.indexOf(QLatin1String(member), at + 1);
        EXPECT_GT(next, at) << member;
        at = next;
    }
    // Without a project the options are empty, although the fallback flags are still set.
    parameters.hasProject = false;
    EXPECT_TRUE(parameters.toJson().contains("\"initializationOptions\":{},"));
}
