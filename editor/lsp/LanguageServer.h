#pragma once
// The client end of a language server: starts and restarts its process, frames JSON-RPC messages
// over its standard input and output, matches responses to requests, routes server messages to
// the open documents they name and expires requests that were never answered.
#include "ClientInterface.h"
#include "LanguageServerRange.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

class Path;

namespace LanguageServer {

// The text without the blanks and line feeds outside string literals: the capabilities template
// is written readably and sent in one line.
QString compactJson(const QString &text);

// What the owner keeps with a server; deleted with it.
class UserData
{
public:
    virtual ~UserData() = default;
};

struct PendingRequest {
    int id = 0;
    QString method;
    ClientInterface *client = nullptr;
    QElapsedTimer start;
};

class Server : public QObject
{
    Q_OBJECT
public:
    typedef void (*LogFunction)(const char *text);

    // Bounds on what a header may announce or hold; beyond them the stream cannot be trusted.
    static constexpr quint32 maxBodySize = 64u << 20;
    static constexpr int maxHeaderLine = 4096;

    Server(const QString &program, const QStringList &arguments);
    ~Server() override;

    virtual QChar signatureHelpTrigger() const { return QLatin1Char('('); }
    virtual bool acceptsHighlight(int kind, const QString &word) const;
    virtual void restart();

    // Starts the process and sends the initialize request; false when the program did not start.
    bool initialize();
    void setArguments(const QStringList &list) { arguments = list; }
    void setInitializeParameters(const QString &json) { initializeParameters = json; }
    void setRestartLimit(int limit) { restartLimit = limit; }
    // How long an unanswered request is kept, in ms (10000).
    void setRequestLifetime(int ms) { requestLifetime = ms; }
    int restartCount() const { return restarts; }

    void setLogFunction(LogFunction function) { logFunction = function; }
    void setLogLevel(int level) { logLevel_ = level; }
    int logLevel() const { return logLevel_; }
    void log(int level, const QString &text);

    void sendNotification(const QString &method, const QString &params);
    int sendRequest(const QString &method, const QString &params, ClientInterface *client);
    void writeMessage(const QString &body);
    // Removes the first pending request with the id, telling nobody.
    void forgetRequest(int id);
    void forgetClient(ClientInterface *client);
    int pendingRequestCount() const { return int(pending.size()); }

    // Document notifications.
    void didOpen(TextDocumentInterface *doc, int kind, const QString &uri, const QString &text);
    void didChange(TextDocumentInterface *doc, const Range &range, const QString &text);
    void touchDocument(TextDocumentInterface *doc);
    void didSave(TextDocumentInterface *doc);
    void didClose(TextDocumentInterface *doc);
    bool isOpen(const TextDocumentInterface *doc) const { return openDocuments.value(doc->uri) == doc; }
    void didChangeConfiguration(const QString &settings);
    void updateCompilationDatabase(const QString &changes);
    void exit();

    // Requests; each returns its id.
    int completion(TextDocumentInterface *doc, const Position &pos, int triggerKind, QChar trigger);
    int signatureHelp(TextDocumentInterface *doc, const Position &pos, int triggerKind, bool isRetrigger,
                      QChar trigger);
    int hover(TextDocumentInterface *doc, const Position &pos);
    int documentHighlight(TextDocumentInterface *doc, const Position &pos);
    int declaration(ClientInterface *client, const QString &uri, const Position &pos);
    int definition(ClientInterface *client, const QString &uri, const Position &pos);
    int prepareRename(TextDocumentInterface *doc, const Position &pos);
    int references(ClientInterface *client, const QString &uri, const Position &pos, bool includeDeclaration);
    int rename(ClientInterface *client, const QString &uri, const Position &pos, const QString &newName);
    int documentLink(TextDocumentInterface *doc);
    int documentSymbol(ClientInterface *client, const QString &uri);
    int foldingRange(TextDocumentInterface *doc);
    int semanticTokens(TextDocumentInterface *doc, const QString &previousResultId);
    int formatting(TextDocumentInterface *doc, int tabSize, bool insertSpaces);
    int rangeFormatting(TextDocumentInterface *doc, const Range &range, int tabSize, bool insertSpaces);
    int onTypeFormatting(TextDocumentInterface *doc, const Position &pos, QChar ch, int tabSize, bool insertSpaces);
    int codeAction(TextDocumentInterface *doc, const Range &range, int triggerKind, const QString &diagnostics);
    int workspaceSymbol(ClientInterface *client, const QString &query);
    int switchSourceHeader(ClientInterface *client, const QString &uri);
    int ast(TextDocumentInterface *doc);
    int ast(TextDocumentInterface *doc, const Range &range);
    int shutdown();

    // The server's semantic-token legend.
    int tokenTypeIndex(const QString &name) const;
    int tokenModifierIndex(const QString &name) const;
    std::vector<int> tokenTypeIndices(const QString &name) const;
    QString tokenTypeName(int index) const;
    QStringList tokenModifierNames(unsigned mask) const;

    const std::vector<QChar> &completionTriggerCharacters() const { return completionTriggers; }
    QChar onTypeFormattingFirstTrigger() const { return onTypeFirstTrigger; }
    const std::vector<QChar> &onTypeFormattingMoreTriggers() const { return onTypeMoreTriggers; }
    UserData *userData() const { return userData_.get(); }
    void setUserData(UserData *data) { userData_.reset(data); }
    QProcess::ProcessState processState() const { return process->state(); }

signals:
    void initialized();
    void workspaceSemanticTokensRefresh();
    void restarted();

public slots:
    void onStandardOutputReady();
    void onStandardErrorReady();
    void onError(QProcess::ProcessError error);
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void dispatchMessage(const QString &text);
    void takeCapabilities(const JSON::Value &result);
    // Header lines until the empty one; false when the header cannot be trusted.
    bool readHeader(bool &complete);
    void rejectStream(const QString &reason);
    void expireRequests();
    void startBatch(ClientInterface *client);
    void logText(const QByteArray &text);

    QProcess *process;
    QString program;
    QStringList arguments;
    QString initializeParameters = QStringLiteral("{}");
    QByteArray body;
    bool readingBody = false;
    quint32 expectedSize = 0;
    quint32 received = 0;
    int nextRequestId = 1;
    bool stopping = false;
    int restarts = 0;
    int restartLimit = 10;
    int requestLifetime = 10000;
    std::unique_ptr<UserData> userData_;
    LogFunction logFunction = nullptr;
    int logLevel_ = 0;
    QMap<QString, TextDocumentInterface *> openDocuments;
    std::vector<std::unique_ptr<PendingRequest>> pending;
    std::vector<QString> tokenTypes;
    std::vector<QString> tokenModifiers;
    std::vector<QChar> completionTriggers;
    QChar onTypeFirstTrigger;
    std::vector<QChar> onTypeMoreTriggers;
};

// The variant for clangd.
class ClangdServer : public Server
{
    Q_OBJECT
public:
    using Server::Server;
    bool acceptsHighlight(int kind, const QString &word) const override;
};

} // namespace LanguageServer
