/*
 * Runs a language server as a child process and trades JSON-RPC messages with it over its standard
 * streams. A request is recorded in pending before it is written; its answer is matched by id,
 * taken off the list and handed to the client that asked. Output can stop in the middle of a
 * header or body, so the read state lives in members and carries over to the next signal. Messages
 * about a document find it by uri, and those of one read share one beginUpdate and endUpdate. A
 * process that ends unasked is started again, up to a limit.
 */
#include "LanguageServer.h"

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/json/JSONAccessors.h>
#include <base/json/JSONValue.h>

namespace LanguageServer {

namespace {
// Fills a trigger list from an array: one-character strings only.
void takeCharacters(const JSON::ArrayVector &array, std::vector<QChar> &out)
{
    // An empty array thus leaves no triggers from an earlier run. Size counts UTF-16 units, so
    // "::" is skipped, and so is a character that needs a surrogate pair.
    out.clear();
    for (const JSON::Value *element : array)
        if (element->isString() && element->toString().size() == 1)
            out.push_back(element->toString()[0]);
}

// Starts with a comma, so the object needs a member before it. The value goes in as it is and must
// already be JSON text.
void appendMember(QString &out, const char *name, const QString &value)
{
    out += QLatin1String(",\"") + QLatin1String(name) + QLatin1String("\":") + value;
}
} // namespace

// Drops spaces and newlines outside strings, turning {"a b": 1} into {"a b":1}. Tabs and carriage
// returns are kept.
QString compactJson(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') && !escaped)
            inString = !inString;
        if (inString || (c != QLatin1Char(' ') && c != QLatin1Char('\n')))
            out += c;
        // A backslash that is itself escaped does not escape what follows. In "\\" the first
        // backslash sets the flag and the second clears it, so the last quote ends the string.
        escaped = c == QLatin1Char('\\') && !escaped;
    }
    return out;
}

Server::Server(const QString &program, const QStringList &arguments)
    : process(new QProcess(this)), program(program), arguments(arguments)
{
    connect(process, &QProcess::readyReadStandardOutput, this, &Server::onStandardOutputReady);
    connect(process, &QProcess::readyReadStandardError, this, &Server::onStandardErrorReady);
    connect(process, &QProcess::errorOccurred, this, &Server::onError);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &Server::onFinished);
    process->setReadChannel(QProcess::StandardOutput);
}

Server::~Server()
{
    // Set before anything else because waiting below can deliver the process's signals. The output
    // handler and onFinished return early on it, so no client is called and no restart begins
    // during destruction.
    stopping = true;
    if (process->state() != QProcess::NotRunning) {
        exit();
        // A server also ends when its input does; that covers one that ignores the notification.
        process->closeWriteChannel();
        // Blocks for at most a second. A process still running after that is killed when the
        // QProcess child is destroyed.
        if (!process->waitForFinished(1000) && (logMask & 1))
            logMessage("error", 1, "Language server did not exit in time; stopping it");
    }
}

bool Server::acceptsHighlight(int, const QString &) const
{
    return true;
}

bool ClangdServer::acceptsHighlight(int kind, const QString &word) const
{
    if (kind != 1)
        return true;
    return word != QLatin1String("for") && word != QLatin1String("while") && word != QLatin1String("do") &&
           word != QLatin1String("return");
}

bool Server::initialize()
{
    // A restart reuses this object, and a body left half read by the old process would swallow the
    // first bytes of the new one. Pending requests and the id counter are kept, so new ids do not
    // clash with old ones.
    readingBody = false;
    body.clear();
    expectedSize = 0;
    process->setReadChannel(QProcess::StandardOutput);
    process->start(program, arguments, QIODevice::ReadWrite);
    // The wait ends as soon as the program runs or fails to; a failed start sends nothing.
    if (!process->waitForStarted(30000))
        return false;
    // Sent without a client; dispatchMessage recognises the answer by its method name and takes
    // the capabilities from it.
    sendRequest(QStringLiteral("initialize"), compactJson(initializeParameters), nullptr);
    return true;
}

void Server::restart()
{
    // The count keeps a server that crashes at every start from being launched endlessly. The
    // restarted signal does not wait for the answer to initialize, which is announced by
    // initialized.
    if (restarts >= restartLimit)
        return;
    ++restarts;
    if (logLevel_ > 2)
        logText("Restarting server");
    initialize();
    emit restarted();
}

void Server::log(int level, const QString &text)
{
    if (logFunction && logLevel_ >= level)
        logText(text.toUtf8());
}

void Server::logText(const QByteArray &text)
{
    if (!logFunction || text.isEmpty())
        return;
    static const int limit = 16383;
    // The shortened copy is a temporary that lives until the call returns, so the log function
    // must not keep the pointer.
    logFunction(text.size() > limit ? text.left(limit).constData() : text.constData());
}

void Server::writeMessage(const QString &body)
{
    if (logLevel_ > 2 && logFunction) {
        try {
            const JSON::Value json(body);
            logText("Write:\n" + json.toJson(false).toUtf8());
        } catch (const HException &e) {
            logText("JSON parse error - " + QByteArray::fromStdString(e.message));
            logText(body.toUtf8());
        }
    }
    // A server that stopped for good takes nothing more; its requests stay recorded.
    if (process->state() == QProcess::NotRunning)
        return;
    // The header counts UTF-8 bytes, not QString characters: {"a":"é"} has 9 characters but needs
    // Content-Length 10. A wrong count would put the server out of step with every later message.
    const QByteArray encoded = body.toUtf8();
    process->write("Content-Length: " + QByteArray::number(encoded.size()) + "\r\n\r\n" + encoded);
    // Hand the bytes to the pipe now rather than on the next turn of the event loop; a full pipe
    // keeps the rest for later, so this never waits.
    if (process->state() == QProcess::Running)
        process->waitForBytesWritten(0);
}

void Server::sendNotification(const QString &method, const QString &params)
{
    QString message = QStringLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"") + method + QLatin1Char('"');
    appendMember(message, "params", params);
    writeMessage(message + QLatin1Char('}'));
}

int Server::sendRequest(const QString &method, const QString &params, ClientInterface *client)
{
    // Recorded before writing, so the answer finds its entry however soon it comes. The client
    // pointer is not owned: a client has to be removed with forgetClient before it is deleted. The
    // returned id is what forgetRequest takes.
    auto request = std::make_unique<PendingRequest>();
    const int id = nextRequestId;
    request->id = id;
    request->method = method;
    request->client = client;
    request->start.start();
    pending.push_back(std::move(request));
    QString message = QStringLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"") + method + QLatin1Char('"');
    appendMember(message, "id", QString::number(id));
    appendMember(message, "params", params);
    writeMessage(message + QLatin1Char('}'));
    ++nextRequestId;
    return id;
}

// The server is not told; an answer that still arrives is dropped as an unknown id. Erasing
// invalidates the iterator, hence the immediate return.
void Server::forgetRequest(int id)
{
    for (auto it = pending.begin(); it != pending.end(); ++it)
        if ((*it)->id == id) {
            pending.erase(it);
            return;
        }
}

void Server::forgetClient(ClientInterface *client)
{
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [client](const std::unique_ptr<PendingRequest> &r) { return r->client == client; }),
                  pending.end());
}

void Server::onStandardOutputReady()
{
    // Output read while the server is deleted would reach clients and receivers already gone.
    if (stopping)
        return;
    // Reading standard error leaves the process on that channel, and the calls below act on the
    // current one.
    process->setReadChannel(QProcess::StandardOutput);
    if (process->bytesAvailable() <= 0)
        return;
    for (TextDocumentInterface *doc : openDocuments)
        doc->batchCount = 0;
    while (process->bytesAvailable() > 0) {
        if (readingBody) {
            // A body can take several signals. With 5000 bytes expected and 4096 at hand, received
            // stops at 4096 and the next signal reads the other 904.
            const qint64 got = process->read(body.data() + received, qint64(expectedSize - received));
            if (got <= 0)
                break;
            received += quint32(got);
            if (received == expectedSize) {
                const QString text = QString::fromUtf8(body);
                // The state is back to awaiting a header before any handler runs. Clearing
                // expectedSize also keeps this length from applying to the next message.
                body.clear();
                readingBody = false;
                expectedSize = 0;
                dispatchMessage(text);
            }
            continue;
        }
        bool complete = false;
        // False means the stream was rejected. True without complete means the header has not
        // fully arrived; a length already read stays in expectedSize until the next signal.
        if (!readHeader(complete) || !complete)
            break;
    }
    for (TextDocumentInterface *doc : openDocuments)
        if (doc->batchCount != 0)
            doc->endUpdate();
    // Checked after reading, so an answer in this batch still finds its request even if that one
    // is overdue.
    expireRequests();
}

bool Server::readHeader(bool &complete)
{
    while (process->canReadLine()) {
        // canReadLine promised a newline, so a line that comes back without one was cut by the
        // size cap.
        QByteArray line = process->readLine(maxHeaderLine + 1);
        if (!line.endsWith('\n')) {
            rejectStream(QStringLiteral("a header line longer than %1 bytes").arg(maxHeaderLine));
            return false;
        }
        line.chop(line.endsWith("\r\n") ? 2 : 1);
        // A blank line ends the header. With a length of 12 the body is sized to 12 and reading
        // switches to it; with 0 there is no body and the next header follows.
        if (line.isEmpty()) {
            complete = true;
            if (expectedSize != 0) {
                body.resize(int(expectedSize));
                received = 0;
                readingBody = true;
            }
            return true;
        }
        if (line.startsWith("Content-Length:")) {
            // 15 is the length of "Content-Length:". Other header lines are skipped.
            const QByteArray value = line.mid(15).trimmed();
            bool ok = false;
            const qulonglong size = value.toULongLong(&ok);
            // A length beyond any real message means the stream is out of step (or hostile):
            // reading on would allocate or wait for what never comes.
            if (ok && size > maxBodySize) {
                rejectStream(QStringLiteral("Content-Length \"%1\"").arg(QString::fromLatin1(value.left(40))));
                return false;
            }
            // The limit was tested on the 64-bit value because this cast would turn 4294967301
            // into 5.
            expectedSize = ok ? quint32(size) : 0;
        }
    }
    // What is left has no newline yet. Past the limit it cannot become a valid header line, so it
    // is refused now instead of being buffered further.
    if (process->bytesAvailable() > maxHeaderLine) {
        rejectStream(QStringLiteral("a header line longer than %1 bytes").arg(maxHeaderLine));
        return false;
    }
    return true;
}

void Server::rejectStream(const QString &reason)
{
    const QString message = QStringLiteral("The language server sent a bad message header (%1); restarting it.")
                                .arg(reason);
    if (logMask & 1)
        logMessage("error", 1, "%s", message.toUtf8().constData());
    readingBody = false;
    body.clear();
    expectedSize = 0;
    // Bytes left in the buffer would otherwise be parsed as headers by a later signal.
    process->readAll();
    // The restart follows from the process's finished signal.
    process->kill();
}

// An expired request is removed without a call to its client, and a late answer then counts as an
// unknown id. erase returns the next entry, so the iterator advances in one branch or the other.
void Server::expireRequests()
{
    for (auto it = pending.begin(); it != pending.end();) {
        if ((*it)->start.elapsed() > requestLifetime) {
            if (logMask & 4)
                logMessage(nullptr, 1, "Language server request %d (%s) expired", (*it)->id,
                           (*it)->method.toUtf8().constData());
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
}

// Three messages for one document in one read give one beginUpdate, a count of 3 and, at the end
// of the read, one endUpdate. Clients that are not documents are left as they are.
void Server::startBatch(ClientInterface *client)
{
    if (auto *doc = dynamic_cast<TextDocumentInterface *>(client))
        if (doc->batchCount++ == 0)
            doc->beginUpdate();
}

void Server::dispatchMessage(const QString &text)
{
    try {
        const JSON::Value message(text);
        if (logLevel_ > 2 && logFunction)
            logText("Read:\n" + message.toJson(false).toUtf8());
        const JSON::ObjectMap &object = message.toObject();
        // Answers carry no method, so its absence separates them from the server's own requests
        // and notifications.
        const JSON::Value *method = object.value(QStringLiteral("method"));
        if (!method || !method->isString()) {
            const int id = int(JSON::memberNumber(object, QStringLiteral("id")));
            auto it = std::find_if(pending.begin(), pending.end(),
                                   [id](const std::unique_ptr<PendingRequest> &r) { return r->id == id; });
            if (it == pending.end()) {
                if (logMask & 4)
                    logMessage(nullptr, 1, "Unknown language server request id (%d)", id);
                return;
            }
            // Taken out of the list before the handler runs, because the handler may send or
            // forget requests and so change pending. The local pointer keeps the method name alive
            // meanwhile.
            std::unique_ptr<PendingRequest> request = std::move(*it);
            pending.erase(it);
            if (const JSON::Value *result = object.value(QStringLiteral("result"))) {
                if (request->client) {
                    startBatch(request->client);
                    request->client->handleResult(request->method, *result, id);
                } else if (request->method == QLatin1String("initialize")) {
                    // Read before the signal, so its receivers can already look up token types and
                    // triggers.
                    takeCapabilities(*result);
                    emit initialized();
                }
            } else if (const JSON::Value *error = object.value(QStringLiteral("error"))) {
                if (request->client) {
                    startBatch(request->client);
                    const JSON::Value *data = error->toObject().value(QStringLiteral("data"));
                    // Stands in when the error has no data. It lives on the stack, so a handler
                    // may not keep a reference to it.
                    const JSON::Value null;
                    request->client->handleError(int(error->findNumber(QStringLiteral("code"))),
                                                 error->findString(QStringLiteral("message")), data ? *data : null, id);
                }
            }
            return;
        }
        const JSON::Value *params = object.value(QStringLiteral("params"));
        if (!params)
            return;
        // Handled before the uri lookup because it concerns all open documents and names none.
        if (method->toString() == QLatin1String("workspace/semanticTokens/refresh")) {
            emit workspaceSemanticTokensRefresh();
            for (TextDocumentInterface *doc : openDocuments)
                doc->refreshSemanticTokens();
            return;
        }
        // Looked up at the top level of params; a message without it there is dropped.
        const JSON::Value *uri = params->toObject().value(QStringLiteral("uri"));
        if (!uri)
            return;
        TextDocumentInterface *doc = openDocuments.value(uri->toString());
        if (!doc) {
            if (logLevel_ > 2)
                logText("URI not found (" + uri->toString().toUtf8() + ")");
            return;
        }
        startBatch(doc);
        // An id marks a request, its absence a notification.
        if (const JSON::Value *id = object.value(QStringLiteral("id")))
            doc->handleRequest(method->toString(), *params, int(id->toNumber()));
        else
            doc->handleNotification(method->toString(), *params);
    } catch (const HException &e) {
        if (logMask & 1) {
            logMessage("error", 1, "JSON parse error - %s", e.message.c_str());
            logMessage("error", 1, "%s", text.toUtf8().constData());
        }
    }
}

void Server::takeCapabilities(const JSON::Value &result)
{
    const JSON::Value *capabilities = result.toObject().value(QStringLiteral("capabilities"));
    if (!capabilities)
        return;
    // The order is kept because semantic tokens refer to these names by number: a type by its
    // index, a modifier by its bit.
    if (const JSON::Value *legend = capabilities->find(QStringLiteral("semanticTokensProvider.legend"))) {
        tokenTypes.clear();
        tokenModifiers.clear();
        for (const JSON::Value *name : legend->findArray(QStringLiteral("tokenTypes")))
            tokenTypes.push_back(name->toString());
        for (const JSON::Value *name : legend->findArray(QStringLiteral("tokenModifiers")))
            tokenModifiers.push_back(name->toString());
    }
    takeCharacters(capabilities->findArray(QStringLiteral("completionProvider.triggerCharacters")),
                   completionTriggers);
    onTypeMoreTriggers.clear();
    const JSON::ObjectMap &onType = capabilities->findObject(QStringLiteral("documentOnTypeFormattingProvider"));
    if (!onType.isEmpty()) {
        const QString first = JSON::memberString(onType, QStringLiteral("firstTriggerCharacter"));
        onTypeFirstTrigger = first.size() == 1 ? first[0] : QChar();
        takeCharacters(JSON::memberArray(onType, QStringLiteral("moreTriggerCharacter")), onTypeMoreTriggers);
    }
}

void Server::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (logMask & 4)
        logMessage(nullptr, 1, "Language server process finished %x %d", exitCode, int(exitStatus));
    // Without this the destructor's own shutdown would launch a new process. Otherwise a clean
    // exit leads to a restart just as a crash does.
    if (stopping)
        return;
    restart();
}

// Logs and nothing more. A crash is followed by the finished signal, which restarts; a failed
// start emits no such signal.
void Server::onError(QProcess::ProcessError error)
{
    if (logMask & 1)
        logMessage("error", 1, "Language server process error %d", int(error));
}

void Server::onStandardErrorReady()
{
    process->setReadChannel(QProcess::StandardError);
    // Lines are read even when the level keeps them out of the log, so they do not pile up in the
    // buffer. An unfinished line waits for its newline.
    while (process->canReadLine()) {
        QByteArray line = process->readLine();
        line.chop(1);
        if (logLevel_ > 1)
            logText(line);
    }
}

int Server::tokenTypeIndex(const QString &name) const
{
    const auto it = std::find(tokenTypes.begin(), tokenTypes.end(), name);
    return it == tokenTypes.end() ? -1 : int(it - tokenTypes.begin());
}

int Server::tokenModifierIndex(const QString &name) const
{
    const auto it = std::find(tokenModifiers.begin(), tokenModifiers.end(), name);
    return it == tokenModifiers.end() ? -1 : int(it - tokenModifiers.begin());
}

// A legend may repeat a name: for variable, type, variable, the name "variable" gives 0 and 2
// here, while tokenTypeIndex stops at 0.
std::vector<int> Server::tokenTypeIndices(const QString &name) const
{
    std::vector<int> out;
    for (size_t i = 0; i < tokenTypes.size(); ++i)
        if (tokenTypes[i] == name)
            out.push_back(int(i));
    return out;
}

QString Server::tokenTypeName(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && size_t(index) < tokenTypes.size() ? tokenTypes[size_t(index)] : QString();
}

QStringList Server::tokenModifierNames(unsigned mask) const
{
    QStringList out;
    // Bit i stands for entry i, so mask 5 (binary 101) gives entries 0 and 2. The loop stops at 32
    // because shifting a 32-bit value that far is undefined.
    for (size_t i = 0; i < tokenModifiers.size() && i < 32; ++i)
        if (mask & (1u << i))
            out.append(tokenModifiers[i]);
    return out;
}

} // namespace LanguageServer
