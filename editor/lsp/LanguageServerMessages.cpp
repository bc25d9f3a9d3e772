// The messages a language server is sent: document notifications, configuration and requests,
// each a fixed params template filled with escaped arguments.
#include "LanguageServer.h"

#include "LanguageServerNames.h"

#include <base/json/JSONValue.h>

namespace LanguageServer {

namespace {
// One pass over the template: "%n" becomes the n-th argument; inserted texts are not rescanned.
QString fill(const char *templateText, std::initializer_list<QString> arguments)
{
    // Copied because an initializer_list has no index operator and the placeholders need access by
    // number.
    const std::vector<QString> args(arguments);
    const QString text = QString::fromLatin1(templateText);
    QString out;
    out.reserve(text.size() + 64);
    for (int i = 0; i < text.size(); ++i) {
        // Only one digit is read, so a template can have at most nine arguments: "%10" would give
        // the first argument followed by "0". A "%" without a digit, or with a number beyond the
        // arguments, is copied unchanged. Because inserted text is not scanned again, document
        // text containing "%2" passes through as it is, which chained QString::arg calls would not
        // guarantee.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1].isDigit()) {
            const size_t n = size_t(text[i + 1].digitValue());
            if (n >= 1 && n <= args.size()) {
                out += args[n - 1];
                // Steps over the digit; the loop's own increment then passes it by, having started
                // at the "%".
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString number(int n)
{
    return QString::number(n);
}

QString boolean(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The templates supply the quotes around the result, so it belongs in a quoted placeholder such as
// "\"%1\"". Numbers and booleans go into bare ones.
QString string(const QString &text)
{
    return JSON::escapeString(text);
}

QString character(QChar c)
{
    return JSON::escapeString(QString(c));
}

// The character comes before the line here, the reverse of how a position is usually spoken.
// Arguments have to be passed in that order, since both are plain numbers and a swap would still
// give valid JSON.
const char positionTemplate[] =
    "{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3}}";
const char documentTemplate[] = "{\"textDocument\":{\"uri\":\"%1\"}}";
// A fragment to be joined into a larger template, not a whole object. It starts at %2 because %1
// is the document's URI, and it lists the end before the start; whatever is added after it
// continues from %6.
const char rangeMembers[] = "\"range\":{\"end\":{\"character\":%2,\"line\":%3},\"start\":{\"character\":%4,\"line\":%5}}";

QString positionParams(const QString &uri, const Position &pos)
{
    return fill(positionTemplate, {string(uri), number(pos.character), number(pos.line)});
}
} // namespace

QString languageId(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        return QStringLiteral("c");
    case 2:
        return QStringLiteral("cpp");
    default:
        return QString();
    }
}

// Registers the document before anything is sent, so its URI, language kind and server are in
// place for the calls that follow. The version is raised, not reset, so a document that is closed
// and opened again goes on counting upwards. Opening a second document under the same URI replaces
// the first one's entry in openDocuments.
void Server::didOpen(TextDocumentInterface *doc, int kind, const QString &uri, const QString &text)
{
    doc->uri = uri;
    doc->languageKind = kind;
    doc->server = this;
    openDocuments.insert(uri, doc);
    ++doc->version;
    sendNotification(QStringLiteral("textDocument/didOpen"),
                     fill("{\"textDocument\":{\"languageId\":\"%1\",\"text\":\"%2\",\"uri\":\"%3\",\"version\":%4}}",
                          {languageId(kind), string(text), string(uri), number(doc->version)}));
}

// Sends one incremental change. The range is counted in the text as it was before the edit: an
// insertion has equal start and end, a deletion has an empty text. Calls must follow the order of
// the edits, without leaving one out, or the server's copy drifts from the editor's and later
// positions point to the wrong place.
void Server::didChange(TextDocumentInterface *doc, const Range &range, const QString &text)
{
    ++doc->version;
    sendNotification(QStringLiteral("textDocument/didChange"),
                     fill("{\"contentChanges\":[{\"range\":{\"end\":{\"character\":%1,\"line\":%2},\"start\":{"
                          "\"character\":%3,\"line\":%4}},\"text\":\"%5\"}],\"textDocument\":{\"uri\":\"%6\","
                          "\"version\":%7}}",
                          {number(range.endCharacter), number(range.endLine), number(range.startCharacter),
                           number(range.startLine), string(text), string(doc->uri), number(doc->version)}));
}

// An empty change list leaves the text as it is and only gives it a new version. Since the version
// moves on, a number noted before this call no longer equals doc->version although no character
// has changed.
void Server::touchDocument(TextDocumentInterface *doc)
{
    ++doc->version;
    sendNotification(QStringLiteral("textDocument/didChange"),
                     fill("{\"contentChanges\":[],\"textDocument\":{\"uri\":\"%1\",\"version\":%2}}",
                          {string(doc->uri), number(doc->version)}));
}

void Server::didSave(TextDocumentInterface *doc)
{
    sendNotification(QStringLiteral("textDocument/didSave"), fill(documentTemplate, {string(doc->uri)}));
}

void Server::didClose(TextDocumentInterface *doc)
{
    sendNotification(QStringLiteral("textDocument/didClose"), fill(documentTemplate, {string(doc->uri)}));
    // The entry goes only if it still belongs to this document. If another one was opened under
    // the same URI, didOpen has replaced the entry, and removing it here would drop the other
    // document from openDocuments.
    if (openDocuments.value(doc->uri) == doc)
        openDocuments.remove(doc->uri);
    // Comes after the notification, which still takes the URI from the document.
    forgetClient(doc);
}

// The settings are inserted without escaping or quotes, so the caller must pass a complete JSON
// value; an empty string would make the message invalid.
void Server::didChangeConfiguration(const QString &settings)
{
    sendNotification(QStringLiteral("workspace/didChangeConfiguration"), fill("{\"settings\":%1}", {settings}));
}

// The changes must already be JSON, as they are joined in unescaped. The configuration goes out
// first, so the server has the new compile commands before it sees a new version of each open
// document.
void Server::updateCompilationDatabase(const QString &changes)
{
    didChangeConfiguration(QStringLiteral("{\"compilationDatabaseChanges\":") + changes + QLatin1Char('}'));
    for (TextDocumentInterface *doc : openDocuments)
        touchDocument(doc);
}

// In the protocol this notification follows the shutdown request and ends the server process; no
// answer comes back.
void Server::exit()
{
    sendNotification(QStringLiteral("exit"), QStringLiteral("{}"));
}

// In the protocol, trigger kind 2 means that a typed character caused the request, and only then
// is the character sent along. With kind 2 but a null character, the second template leaves the
// member out instead of sending an empty one. The returned id is what the answer is matched by.
int Server::completion(TextDocumentInterface *doc, const Position &pos, int triggerKind, QChar trigger)
{
    const QString params =
        triggerKind == 2 && !trigger.isNull()
            ? fill("{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3},\"context\":{"
                   "\"triggerKind\":%4,\"triggerCharacter\":\"%5\"}}",
                   {string(doc->uri), number(pos.character), number(pos.line), number(triggerKind), character(trigger)})
            : fill("{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3},\"context\":{"
                   "\"triggerKind\":%4}}",
                   {string(doc->uri), number(pos.character), number(pos.line), number(triggerKind)});
    return sendRequest(QStringLiteral("textDocument/completion"), params, doc);
}

// Chooses its template as completion does. The retrigger flag goes out in both forms and tells the
// server whether signature help was already showing when the request was made.
int Server::signatureHelp(TextDocumentInterface *doc, const Position &pos, int triggerKind, bool isRetrigger,
                          QChar trigger)
{
    const QString params =
        triggerKind == 2 && !trigger.isNull()
            ? fill("{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3},\"context\":{"
                   "\"triggerKind\":%4,\"isRetrigger\":%5,\"triggerCharacter\":\"%6\"}}",
                   {string(doc->uri), number(pos.character), number(pos.line), number(triggerKind),
                    boolean(isRetrigger), character(trigger)})
            : fill("{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3},\"context\":{"
                   "\"triggerKind\":%4,\"isRetrigger\":%5}}",
                   {string(doc->uri), number(pos.character), number(pos.line), number(triggerKind),
                    boolean(isRetrigger)});
    return sendRequest(QStringLiteral("textDocument/signatureHelp"), params, doc);
}

int Server::hover(TextDocumentInterface *doc, const Position &pos)
{
    return sendRequest(QStringLiteral("textDocument/hover"), positionParams(doc->uri, pos), doc);
}

int Server::documentHighlight(TextDocumentInterface *doc, const Position &pos)
{
    return sendRequest(QStringLiteral("textDocument/documentHighlight"), positionParams(doc->uri, pos), doc);
}

// Takes the URI on its own, unlike hover, so the asking client need not be the open document that
// the position lies in.
int Server::declaration(ClientInterface *client, const QString &uri, const Position &pos)
{
    return sendRequest(QStringLiteral("textDocument/declaration"), positionParams(uri, pos), client);
}

int Server::definition(ClientInterface *client, const QString &uri, const Position &pos)
{
    return sendRequest(QStringLiteral("textDocument/definition"), positionParams(uri, pos), client);
}

int Server::prepareRename(TextDocumentInterface *doc, const Position &pos)
{
    return sendRequest(QStringLiteral("textDocument/prepareRename"), positionParams(doc->uri, pos), doc);
}

int Server::references(ClientInterface *client, const QString &uri, const Position &pos, bool includeDeclaration)
{
    return sendRequest(QStringLiteral("textDocument/references"),
                       fill("{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3},"
                            "\"context\":{\"includeDeclaration\":%4}}",
                            {string(uri), number(pos.character), number(pos.line), boolean(includeDeclaration)}),
                       client);
}

// The new name is escaped like any other text, so quotes or backslashes in it cannot break the
// message. The answer goes to the client given here.
int Server::rename(ClientInterface *client, const QString &uri, const Position &pos, const QString &newName)
{
    return sendRequest(QStringLiteral("textDocument/rename"),
                       fill("{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3},"
                            "\"newName\":\"%4\"}",
                            {string(uri), number(pos.character), number(pos.line), string(newName)}),
                       client);
}

int Server::documentLink(TextDocumentInterface *doc)
{
    return sendRequest(QStringLiteral("textDocument/documentLink"), fill(documentTemplate, {string(doc->uri)}), doc);
}

int Server::documentSymbol(ClientInterface *client, const QString &uri)
{
    return sendRequest(QStringLiteral("textDocument/documentSymbol"), fill(documentTemplate, {string(uri)}), client);
}

int Server::foldingRange(TextDocumentInterface *doc)
{
    return sendRequest(QStringLiteral("textDocument/foldingRange"), fill(documentTemplate, {string(doc->uri)}), doc);
}

// Without an earlier result id the whole token list is requested. With one, the server is asked
// only for the edits since that result, so the id must belong to the tokens the caller still
// holds, or the edits would be applied to the wrong numbers.
int Server::semanticTokens(TextDocumentInterface *doc, const QString &previousResultId)
{
    if (previousResultId.isEmpty())
        return sendRequest(QStringLiteral("textDocument/semanticTokens/full"),
                           fill(documentTemplate, {string(doc->uri)}), doc);
    return sendRequest(QStringLiteral("textDocument/semanticTokens/full/delta"),
                       fill("{\"textDocument\":{\"uri\":\"%1\"},\"previousResultId\":\"%2\"}",
                            {string(doc->uri), string(previousResultId)}),
                       doc);
}

int Server::formatting(TextDocumentInterface *doc, int tabSize, bool insertSpaces)
{
    return sendRequest(QStringLiteral("textDocument/formatting"),
                       fill("{\"textDocument\":{\"uri\":\"%1\"},\"options\":{\"tabSize\":%2,\"insertSpaces\":%3}}",
                            {string(doc->uri), number(tabSize), boolean(insertSpaces)}),
                       doc);
}

int Server::rangeFormatting(TextDocumentInterface *doc, const Range &range, int tabSize, bool insertSpaces)
{
    // The joined template is a temporary QByteArray that lives until the end of the full
    // expression, so its constData() pointer is valid throughout the fill call. Keeping that
    // pointer in a variable for a later statement would leave it dangling.
    return sendRequest(QStringLiteral("textDocument/rangeFormatting"),
                       fill((QByteArray("{\"textDocument\":{\"uri\":\"%1\"},") + rangeMembers +
                             ",\"options\":{\"tabSize\":%6,\"insertSpaces\":%7}}")
                                .constData(),
                            {string(doc->uri), number(range.endCharacter), number(range.endLine),
                             number(range.startCharacter), number(range.startLine), number(tabSize),
                             boolean(insertSpaces)}),
                       doc);
}

// The position and the typed character are passed separately; the character is escaped because it
// may be a quote or a control character such as a line break.
int Server::onTypeFormatting(TextDocumentInterface *doc, const Position &pos, QChar ch, int tabSize,
                             bool insertSpaces)
{
    return sendRequest(QStringLiteral("textDocument/onTypeFormatting"),
                       fill("{\"textDocument\":{\"uri\":\"%1\"},\"position\":{\"character\":%2,\"line\":%3},"
                            "\"ch\":\"%4\",\"options\":{\"tabSize\":%5,\"insertSpaces\":%6}}",
                            {string(doc->uri), number(pos.character), number(pos.line), character(ch),
                             number(tabSize), boolean(insertSpaces)}),
                       doc);
}

// The diagnostics are the inside of a JSON array: objects separated by commas, without the
// brackets, which the template adds. They are inserted unescaped, and an empty string gives a
// valid empty array.
int Server::codeAction(TextDocumentInterface *doc, const Range &range, int triggerKind, const QString &diagnostics)
{
    return sendRequest(QStringLiteral("textDocument/codeAction"),
                       fill((QByteArray("{\"textDocument\":{\"uri\":\"%1\"},") + rangeMembers +
                             ",\"context\":{\"diagnostics\":[%6],\"triggerKind\":%7}}")
                                .constData(),
                            {string(doc->uri), number(range.endCharacter), number(range.endLine),
                             number(range.startCharacter), number(range.startLine), diagnostics,
                             number(triggerKind)}),
                       doc);
}

int Server::workspaceSymbol(ClientInterface *client, const QString &query)
{
    // The progress token is fixed: results are not streamed, so no two requests need telling apart.
    return sendRequest(QStringLiteral("workspace/symbol"),
                       fill("{\"query\":\"%1\",\"partialResultToken\":9,"
                            "\"workDoneToken\":\"5f3c1a0e-9b7d-4c2e-8a61-0d4b7e92c3f8\"}",
                            {string(query)}),
                       client);
}

// A clangd extension whose parameter is the bare document identifier, {"uri": ...}, not wrapped in
// a "textDocument" member as in the other document requests. That is why documentTemplate cannot
// be used.
int Server::switchSourceHeader(ClientInterface *client, const QString &uri)
{
    return sendRequest(QStringLiteral("textDocument/switchSourceHeader"), fill("{\"uri\":\"%1\"}", {string(uri)}),
                       client);
}

int Server::ast(TextDocumentInterface *doc)
{
    return sendRequest(QStringLiteral("textDocument/ast"), fill(documentTemplate, {string(doc->uri)}), doc);
}

int Server::ast(TextDocumentInterface *doc, const Range &range)
{
    // The range fragment ends without closing the outer object, so the brace is added here.
    return sendRequest(QStringLiteral("textDocument/ast"),
                       fill((QByteArray("{\"textDocument\":{\"uri\":\"%1\"},") + rangeMembers + "}").constData(),
                            {string(doc->uri), number(range.endCharacter), number(range.endLine),
                             number(range.startCharacter), number(range.startLine)}),
                       doc);
}

// Passes no client, as the request concerns the server as a whole and not a document.
int Server::shutdown()
{
    return sendRequest(QStringLiteral("shutdown"), QStringLiteral("{}"), nullptr);
}

} // namespace LanguageServer
