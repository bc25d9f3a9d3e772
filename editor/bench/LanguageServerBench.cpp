// Times completion at a member access and refreshed diagnostics on the example solution, from the
// request to the result handed to the editor, and the same requests to clangd measured at its pipe
// (from the write until the whole answer has arrived); prints both medians and the client's share.
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/SemanticTokenLegend.h>
#include <editor/lsp/tests/ExampleWorkspace.h>
#include <editor/lsp/tests/FakeLanguageServer.h>
#include <editor/commands/CodeEditEditing.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/buffer/CodeEditLine.h>
#include <base/json/JSONValue.h>
#include <base/json/JSONWriting.h>

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int Rounds = 25;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// clangd driven by hand: frames are written and their answers found by a byte search, with no
// JSON parsing, so the time is the server's own.
class RawClangd
{
public:
    explicit RawClangd(const ExampleWorkspace &workspace)
    {
        process.start(QString::fromLatin1(ExampleWorkspace::clangd), workspace.serverArguments());
        process.waitForStarted();
    }
    ~RawClangd()
    {
        send(R"({"jsonrpc":"2.0","method":"exit","params":{}})");
        process.closeWriteChannel();
        process.waitForFinished(3000);
    }
    void send(const QString &body)
    {
        const QByteArray bytes = body.toUtf8();
        process.write("Content-Length: " + QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes);
    }
    // Waits for a message whose body holds every marker and not the excluded text; returns its body.
    QByteArray waitFor(const QList<QByteArray> &markers, const QByteArray &excluded = QByteArray())
    {
        while (true) {
            while (true) {
                const int header = buffer.indexOf("\r\n\r\n");
                if (header < 0)
                    break;
                const int size = buffer.mid(16, header - 16).trimmed().toInt();
                if (buffer.size() < header + 4 + size)
                    break;
                const QByteArray body = buffer.mid(header + 4, size);
                buffer.remove(0, header + 4 + size);
                if (std::all_of(markers.begin(), markers.end(),
                                [&](const QByteArray &m) { return body.contains(m); }) &&
                    (excluded.isEmpty() || !body.contains(excluded)))
                    return body;
            }
            if (!process.waitForReadyRead(60000)) {
                std::fprintf(stderr, "no answer with %s\n", markers.last().constData());
                return QByteArray();
            }
            buffer += process.readAllStandardOutput();
        }
    }

    QProcess process;
    QByteArray buffer;
};

QString didChange(const QString &uri, int version, int line, int start, int end, const QString &text)
{
    return QStringLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didChange\",\"params\":{\"contentChanges\":"
                          "[{\"range\":{\"end\":{\"character\":%1,\"line\":%2},\"start\":{\"character\":%3,\"line\":"
                          "%2}},\"text\":\"%4\"}],\"textDocument\":{\"uri\":\"%5\",\"version\":%6}}}")
        .arg(end)
        .arg(line)
        .arg(start)
        .arg(JSON::escapeString(text), uri)
        .arg(version);
}

// Counts the diagnostics the document has applied to its buffer.
class CountingDocument : public LanguageServerDocument
{
public:
    using LanguageServerDocument::LanguageServerDocument;
    void handleNotification(const QString &method, const JSON::Value &params) override
    {
        LanguageServerDocument::handleNotification(method, params);
        diagnostics += method == QLatin1String("textDocument/publishDiagnostics");
    }
    int diagnostics = 0;
};

struct Figures {
    std::vector<double> completion, diagnostics;
};

// Where the member access and the line the diagnostics come and go on lie.
struct Places {
    int memberLine = 0, memberColumn = 0, errorLine = 0, errorColumn = 0;
};

Places places(const ExampleWorkspace &workspace)
{
    Places p;
    const QStringList lines = workspace.read("app/counter.cpp").split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains("return counter.next();")) {
            p.memberLine = i;
            p.memberColumn = lines[i].indexOf("next");
        }
        if (lines[i].contains("unsigned next() { return ++count; }")) {
            p.errorLine = i;
            p.errorColumn = lines[i].indexOf("++count");
        }
    }
    return p;
}

Figures atThePipe(const ExampleWorkspace &workspace, const Places &p)
{
    Figures f;
    RawClangd clangd(workspace);
    const QString uri = workspace.uri("app/counter.cpp");
    clangd.send(R"({"jsonrpc":"2.0","method":"initialize","id":1,"params":)" +
                JSON::compactText(ExampleWorkspace::initializeParameters()) + "}");
    clangd.waitFor({"\"id\":1"});
    QString text = workspace.read("app/counter.cpp");
    clangd.send(QStringLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":{\"textDocument\":"
                               "{\"languageId\":\"cpp\",\"text\":\"%1\",\"uri\":\"%2\",\"version\":1}}}")
                    .arg(JSON::escapeString(text), uri));
    // Diagnostics carry no version (the client does not ask for one): the awaited ones are told
    // apart by what they say.
    clangd.waitFor({"publishDiagnostics"});
    int version = 1, id = 1;
    clangd.send(didChange(uri, ++version, p.memberLine, p.memberColumn, p.memberColumn + 6, QString()));
    clangd.waitFor({"publishDiagnostics", "unqualified-id"});
    QElapsedTimer timer;
    for (int round = 0; round < Rounds; ++round) {
        timer.start();
        clangd.send(QStringLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/completion\",\"id\":%1,\"params\":{"
                                   "\"textDocument\":{\"uri\":\"%2\"},\"position\":{\"character\":%3,\"line\":%4},"
                                   "\"context\":{\"triggerKind\":2,\"triggerCharacter\":\".\"}}}")
                        .arg(++id)
                        .arg(uri)
                        .arg(p.memberColumn)
                        .arg(p.memberLine));
        clangd.waitFor({"\"id\":" + QByteArray::number(id) + ","});
        f.completion.push_back(timer.nsecsElapsed() / 1e6);

        const bool breaking = round % 2 == 0;
        timer.start();
        clangd.send(breaking ? didChange(uri, ++version, p.errorLine, p.errorColumn, p.errorColumn, "missing + ")
                             : didChange(uri, ++version, p.errorLine, p.errorColumn, p.errorColumn + 10, QString()));
        if (breaking)
            clangd.waitFor({"publishDiagnostics", "missing"});
        else
            clangd.waitFor({"publishDiagnostics"}, "missing");
        f.diagnostics.push_back(timer.nsecsElapsed() / 1e6);
    }
    return f;
}

Figures throughTheClient(const ExampleWorkspace &workspace, const Places &p)
{
    Figures f;
    LanguageServer::ClangdServer server(QString::fromLatin1(ExampleWorkspace::clangd), workspace.serverArguments());
    server.setInitializeParameters(ExampleWorkspace::initializeParameters());
    bool initialized = false;
    QObject::connect(&server, &LanguageServer::Server::initialized, [&] {
        server.setUserData(new CorvelLanguageServer::UserData);
        static_cast<CorvelLanguageServer::UserData *>(server.userData())->update(server);
        initialized = true;
    });
    server.initialize();
    waitUntil([&] { return initialized; }, 60000);
    CodeEditEditing e;
    e.buffer.setLines(workspace.read("app/counter.cpp").split('\n'));
    CountingDocument document(e);
    int suggestionLists = 0;
    document.showSuggestions = [&](const auto &, const QString &, const CodeEditBufferPosition &) {
        ++suggestionLists;
    };
    document.openInLanguageServer(&server, 2, Path(workspace.path("app/counter.cpp")));
    e.deleteText({p.memberLine, p.memberColumn}, {p.memberLine, p.memberColumn + 6}, true);
    document.sendLanguageServerSemanticTokenRequest();
    waitUntil([&] { return !document.semanticTokenBuffer.resultId.isEmpty(); }, 60000);
    QElapsedTimer timer;
    for (int round = 0; round < Rounds; ++round) {
        e.setCaretPosition({p.memberLine, p.memberColumn});
        document.pendingTriggerCharacter = '.';
        const int lists = suggestionLists;
        timer.start();
        document.requestCompletion(false);
        if (!waitUntil([&] { return suggestionLists > lists; }, 60000))
            std::fprintf(stderr, "no suggestions in round %d\n", round);
        f.completion.push_back(timer.nsecsElapsed() / 1e6);

        const bool breaking = round % 2 == 0;
        const int updates = document.diagnostics;
        timer.start();
        if (breaking)
            e.insertText({p.errorLine, p.errorColumn}, "missing + ", true);
        else
            e.deleteText({p.errorLine, p.errorColumn}, {p.errorLine, p.errorColumn + 10}, true);
        if (!waitUntil([&] { return document.diagnostics > updates; }, 60000))
            std::fprintf(stderr, "no diagnostics in round %d\n", round);
        f.diagnostics.push_back(timer.nsecsElapsed() / 1e6);
    }
    return f;
}

void report(const char *what, const std::vector<double> &pipe, const std::vector<double> &client)
{
    const double p = median(pipe), c = median(client);
    std::printf("%-36s clangd at the pipe %8.2f ms   through the client %8.2f ms   client adds %+6.1f %%\n", what, p,
                c, p > 0 ? (c / p - 1) * 100 : 0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!QFileInfo(QString::fromLatin1(ExampleWorkspace::clangd)).isExecutable()) {
        std::fprintf(stderr, "%s is missing\n", ExampleWorkspace::clangd);
        return 1;
    }
    ExampleWorkspace workspace;
    const Places p = places(workspace);
    // Each side in turn, twice, so that neither profits alone from a warm cache.
    Figures pipe, client;
    for (int pass = 0; pass < 2; ++pass) {
        const Figures a = atThePipe(workspace, p);
        const Figures b = throughTheClient(workspace, p);
        pipe.completion.insert(pipe.completion.end(), a.completion.begin(), a.completion.end());
        pipe.diagnostics.insert(pipe.diagnostics.end(), a.diagnostics.begin(), a.diagnostics.end());
        client.completion.insert(client.completion.end(), b.completion.begin(), b.completion.end());
        client.diagnostics.insert(client.diagnostics.end(), b.diagnostics.begin(), b.diagnostics.end());
    }
    std::printf("medians of %d requests each, example solution, clangd-14\n", 2 * Rounds);
    report("completion at a member access", pipe.completion, client.completion);
    report("diagnostics after an edit", pipe.diagnostics, client.diagnostics);
    return 0;
}
