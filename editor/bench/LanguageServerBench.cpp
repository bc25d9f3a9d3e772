// Times completion at a member access and refreshed diagnostics on the example solution, from the
// request to the result handed to the editor, and the same requests to clangd measured at its pipe
// (from the write until the whole answer has arrived); prints both medians and best times and the
// ratio of (editor + server) to the server alone. A third side is the editor window: from the
// keystroke after "counter." until its pop-up has painted the suggestion list, against the change
// and the completion request it sends, at the pipe; and from an edit until the editor has painted
// the line with its diagnostics mark. The goal is a ratio of at most 1.10 for the window.
//
// The window's own work in instructions, free of the machine's load:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*WidgetSide::typeUntilListed*'
//   out/bench/quenmark_editor_LanguageServerBench
// divided by the number of requests (and '*WidgetSide::diagnostics*' for the edits).
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/SemanticTokenLegend.h>
#include <editor/lsp/tests/ExampleWorkspace.h>
#include <editor/lsp/tests/FakeLanguageServer.h>
#include <editor/lsp/tests/HeadlessEditor.h>
#include <editor/commands/CodeEditEditing.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/buffer/CodeEditLine.h>
#include <editor/popups/CodeEditSignatureAndSuggestionPopup.h>
#include <editor/popups/CorvelListWidget.h>
#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>
#include <base/json/JSONValue.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int Rounds = 80;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Notes that a widget was painted while a state held: what is painted is what the user sees.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<bool()> state) : state(std::move(state)) {}
    void watch(QWidget *widget)
    {
        if (watched != widget) {
            widget->installEventFilter(this);
            watched = widget;
        }
        seen = false;
    }
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && state())
            seen = true;
        return false;
    }

private:
    std::function<bool()> state;
    QPointer<QWidget> watched;
};

// clangd driven by hand: frames are written and their answers found by a byte search, with no
// JSON parsing, so the time is the server's own.
class RawClangd
{
public:
    explicit RawClangd(const ExampleWorkspace &workspace)
    {
        process.start(QString::fromLatin1(ExampleWorkspace::clangd), workspace.serverArguments(false));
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

// The requests of one round, timed in ms: completion after "counter.", then an edit that adds an
// error (even rounds) or takes it away (odd rounds) until its diagnostics are in.
class Side
{
public:
    virtual ~Side() = default;
    virtual double completion() = 0;
    virtual double diagnostics(bool breaking) = 0;
};

class PipeSide : public Side
{
public:
    PipeSide(const ExampleWorkspace &workspace, const Places &p)
        : clangd(workspace), uri(workspace.uri("app/counter.cpp")), p(p)
    {
        clangd.send(R"({"jsonrpc":"2.0","method":"initialize","id":1,"params":)" +
                    LanguageServer::compactJson(ExampleWorkspace::initializeParameters()) + "}");
        clangd.waitFor({"\"id\":1"});
        clangd.send(QStringLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":{"
                                   "\"textDocument\":{\"languageId\":\"cpp\",\"text\":\"%1\",\"uri\":\"%2\","
                                   "\"version\":1}}}")
                        .arg(JSON::escapeString(workspace.read("app/counter.cpp")), uri));
        clangd.waitFor({"publishDiagnostics"});
        clangd.send(didChange(uri, ++version, p.memberLine, p.memberColumn, p.memberColumn + 6, QString()));
        clangd.waitFor({"publishDiagnostics", "unqualified-id"});
    }
    double completion() override
    {
        timer.start();
        requestCompletion(p.memberColumn, QStringLiteral("{\"triggerKind\":2,\"triggerCharacter\":\".\"}"));
        return timer.nsecsElapsed() / 1e6;
    }
    // What the window sends for a letter typed after "counter.": the change, then completion after
    // the letter; the letter goes again untimed, as the window's side deletes it.
    double typedCompletion()
    {
        timer.start();
        clangd.send(didChange(uri, ++version, p.memberLine, p.memberColumn, p.memberColumn, QStringLiteral("n")));
        requestCompletion(p.memberColumn + 1, QStringLiteral("{\"triggerKind\":1}"));
        const double ms = timer.nsecsElapsed() / 1e6;
        clangd.send(didChange(uri, ++version, p.memberLine, p.memberColumn, p.memberColumn + 1, QString()));
        return ms;
    }
    double diagnostics(bool breaking) override
    {
        timer.start();
        clangd.send(breaking ? didChange(uri, ++version, p.errorLine, p.errorColumn, p.errorColumn, "missing + ")
                             : didChange(uri, ++version, p.errorLine, p.errorColumn, p.errorColumn + 10, QString()));
        if (breaking)
            clangd.waitFor({"publishDiagnostics", "missing"});
        else
            clangd.waitFor({"publishDiagnostics"}, "missing");
        return timer.nsecsElapsed() / 1e6;
    }

    QByteArray lastAnswer;

private:
    void requestCompletion(int column, const QString &context)
    {
        clangd.send(QStringLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/completion\",\"id\":%1,\"params\":{"
                                   "\"textDocument\":{\"uri\":\"%2\"},\"position\":{\"character\":%3,\"line\":%4},"
                                   "\"context\":%5}}")
                        .arg(++id)
                        .arg(uri)
                        .arg(column)
                        .arg(p.memberLine)
                        .arg(context));
        lastAnswer = clangd.waitFor({"\"id\":" + QByteArray::number(id) + ","});
    }

    RawClangd clangd;
    QString uri;
    Places p;
    int version = 1, id = 1;
    QElapsedTimer timer;
};

// Adds the error (or takes it away) and times it until the diagnostics are in.
double timeErrorEdit(CodeEditEditing &editor, const Places &p, bool breaking, const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    if (breaking)
        editor.insertText({p.errorLine, p.errorColumn}, "missing + ", true);
    else
        editor.deleteText({p.errorLine, p.errorColumn}, {p.errorLine, p.errorColumn + 10}, true);
    if (!waitUntil(done, 60000))
        std::fprintf(stderr, "no diagnostics\n");
    return timer.nsecsElapsed() / 1e6;
}

// Starts the server and waits for its initialisation, with the legend indices as the main window attaches them.
void initialise(LanguageServer::ClangdServer &server)
{
    server.setInitializeParameters(ExampleWorkspace::initializeParameters());
    bool initialized = false;
    QObject::connect(&server, &LanguageServer::Server::initialized, [&] {
        server.setUserData(new CorvelLanguageServer::UserData);
        static_cast<CorvelLanguageServer::UserData *>(server.userData())->update(server);
        initialized = true;
    });
    server.initialize();
    waitUntil([&] { return initialized; }, 60000);
}

class ClientSide : public Side
{
public:
    ClientSide(const ExampleWorkspace &workspace, const Places &p)
        : server(QString::fromLatin1(ExampleWorkspace::clangd), workspace.serverArguments(false)), document(editor, client), p(p)
    {
        initialise(server);
        client.document = &document;
        client.notified = [this](const QString &method) {
            appliedDiagnostics += method == QLatin1String("textDocument/publishDiagnostics");
        };
        editor.lines.setLines(workspace.read("app/counter.cpp").split('\n'));
        document.showSuggestions = [this](const auto &, const QString &, const CodeEditBufferPosition &) {
            ++suggestionLists;
        };
        // The window's timer would ask for new tokens later; here both sides send the same requests.
        client.refreshed = [] {};
        document.openInLanguageServer(&server, 2, Path(workspace.path("app/counter.cpp")));
        editor.deleteText({p.memberLine, p.memberColumn}, {p.memberLine, p.memberColumn + 6}, true);
        document.sendLanguageServerSemanticTokenRequest();
        waitUntil([&] { return !document.semanticTokenBuffer.resultId.isEmpty(); }, 60000);
    }
    double completion() override
    {
        editor.setCaretPosition({p.memberLine, p.memberColumn});
        document.pendingTriggerCharacter = '.';
        const int lists = suggestionLists;
        timer.start();
        document.requestCompletion(false);
        if (!waitUntil([&] { return suggestionLists > lists; }, 60000))
            std::fprintf(stderr, "no suggestions\n");
        return timer.nsecsElapsed() / 1e6;
    }
    double diagnostics(bool breaking) override
    {
        const int updates = appliedDiagnostics;
        return timeErrorEdit(editor, p, breaking, [&] { return appliedDiagnostics > updates; });
    }

private:
    LanguageServer::ClangdServer server;
    HeadlessClient client;
    CodeEditEditing editor;
    LanguageServerDocument document;
    // The diagnostics the document has applied to its buffer.
    int appliedDiagnostics = 0;
    Places p;
    int suggestionLists = 0;
    QElapsedTimer timer;
};

// The editor window bound to its own clangd: a typed "n" after "counter." until the pop-up has
// painted the members, and the same edits as the client side until the editor has painted the line
// marked (or unmarked).
class WidgetSide : public Side
{
public:
    WidgetSide(const ExampleWorkspace &workspace, const Places &p)
        : server(QString::fromLatin1(ExampleWorkspace::clangd), workspace.serverArguments(false)),
          edit(nullptr, Qt::WindowFlags(), 0, false), p(p), listPainted([] {
              CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
              return popup && popup->suggestionList()->count() > 0;
          }),
          linePainted([this] { return marked() == breaking; })
    {
        initialise(server);
        edit.resize(800, 600);
        edit.show();
        edit.setPath(Path(workspace.path("app/counter.cpp")), true);
        edit.setLines(workspace.read("app/counter.cpp").split('\n'));
        edit.setLanguageServer(&server);
        edit.sendDidOpen(2);
        edit.deleteText({p.memberLine, p.memberColumn}, {p.memberLine, p.memberColumn + 6}, true);
        edit.sendLanguageServerSemanticTokenRequest();
        LanguageServerDocument *document = edit.languageServerDocument();
        waitUntil([&] { return !document->semanticTokenBuffer.resultId.isEmpty(); }, 60000);
    }
    double completion() override
    {
        // The dismissed pop-up that the keystroke takes up again, watched for its painting.
        ensureEditorCompletionPopup(&edit);
        listPainted.watch(editorCompletionPopup());
        CodeEdit::dismissEditorCompletionPopup();
        edit.setCaretPosition({p.memberLine, p.memberColumn});
        // The editor repaints as it takes the focus back from the closed pop-up: long before the
        // next keystroke for a user, so not in its time.
        QCoreApplication::processEvents();
        const double ms = typeUntilListed();
        edit.deleteText({p.memberLine, p.memberColumn}, {p.memberLine, p.memberColumn + 1}, true);
        // Painted now, not in the next side's time.
        QCoreApplication::processEvents();
        return ms;
    }
    double diagnostics(bool breakingEdit) override
    {
        breaking = breakingEdit;
        linePainted.watch(edit.view(0));
        return timeErrorEdit(edit, p, breaking, [this] { return linePainted.seen; });
    }

private:
    // The timed part: the typed letter until the pop-up has painted the list; kept a function of
    // its own for callgrind.
    Q_NEVER_INLINE double typeUntilListed()
    {
        timer.start();
        // What the key handler does with a typed letter.
        edit.beginEdit(0, 9);
        edit.insertTextAtCaret(QStringLiteral("n"));
        edit.endEdit(TypedCharacter);
        if (!waitUntil([this] { return listPainted.seen; }, 60000))
            std::fprintf(stderr, "no suggestion list\n");
        return timer.nsecsElapsed() / 1e6;
    }
    bool marked() { return edit.lines.line(p.errorLine)->hasAnnotation(CodeEditLineAnnotation::Diagnostic); }

    LanguageServer::ClangdServer server;
    CodeEdit edit;
    Places p;
    bool breaking = false;
    PaintWatch listPainted, linePainted;
    QElapsedTimer timer;
};

double best(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// Returns whether the ratio of the medians meets the goal.
bool report(const char *what, const char *side, const std::vector<double> &pipe, const std::vector<double> &ours)
{
    const double p = median(pipe), c = median(ours), bp = best(pipe), bc = best(ours);
    const double ratio = p > 0 ? c / p : 0;
    std::printf("%-30s %-10s median %7.2f ms, clangd %7.2f ms: ratio %.3f   "
                "best %7.2f ms, clangd %7.2f ms: ratio %.3f\n",
                what, side, c, p, ratio, bc, bp, bp > 0 ? bc / bp : 0);
    return ratio <= 1.10;
}

} // namespace

int main(int argc, char **argv)
{
    // The editor window needs a GUI application; no display is needed to time it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Showing a pop-up on it warns about what a display would do.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (!text.startsWith(QLatin1String("This plugin does not support")))
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    }
    QApplication app(argc, argv);
    if (!QFileInfo(QString::fromLatin1(ExampleWorkspace::clangd)).isExecutable()) {
        std::fprintf(stderr, "%s is missing\n", ExampleWorkspace::clangd);
        return 1;
    }
    ExampleWorkspace workspace;
    const Places p = places(workspace);
    PipeSide pipe(workspace, p);
    ClientSide client(workspace, p);
    WidgetSide widget(workspace, p);
    // The sides take turns request by request, so that all meet the same load on the machine; the
    // pipe also answers the window's keystroke as the window sends it.
    constexpr int SideCount = 3;
    // Diagnostics of the edits that add the error, which the window can only show once the server
    // has answered; taking the error away unmarks the line with the text at once.
    std::vector<double> completion[SideCount], marking[SideCount], unmarking[SideCount], typed;
    Side *sides[SideCount] = {&pipe, &client, &widget};
    for (int round = 0; round < Rounds; ++round)
        for (int turn = 0; turn <= SideCount; ++turn) {
            const int side = (round + turn) % (SideCount + 1);
            if (side == SideCount)
                typed.push_back(pipe.typedCompletion());
            else
                completion[side].push_back(sides[side]->completion());
        }
    for (int round = 0; round < Rounds; ++round)
        for (int side = 0; side < SideCount; ++side)
            (round % 2 == 0 ? marking : unmarking)[side].push_back(sides[side]->diagnostics(round % 2 == 0));
    std::printf("%d completions and %d edits each, example solution, clangd-14; ratio = (editor + server) / server "
                "at its pipe\n",
                Rounds, Rounds);
    report("completion at a member access", "the client", completion[0], completion[1]);
    const bool listGoal = report("keystroke to the list painted", "the window", typed, completion[2]);
    report("diagnostics adding an error", "the client", marking[0], marking[1]);
    report("diagnostics taking it away", "the client", unmarking[0], unmarking[1]);
    const bool markGoal = report("edit to the mark painted", "the window", marking[0], marking[2]);
    std::printf("goal: the window's median ratio at most 1.10: completion list %s, diagnostics %s\n",
                listGoal ? "met" : "missed", markGoal ? "met" : "missed");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 100; ++i) {
        const JSON::Value answer(QString::fromUtf8(pipe.lastAnswer));
        (void)answer;
    }
    std::printf("reading one completion answer (%d bytes): %.3f ms\n", int(pipe.lastAnswer.size()),
                timer.nsecsElapsed() / 1e8);
    return 0;
}
