/*
 * Connects one edited document to a language server: buffer changes and editor commands go out as
 * notifications and requests, and the answers come back as annotations, text edits and calls to
 * popup callbacks. A request method passes the id it gets to store(), which files it by kind along
 * with the document's version; applyResult() later finds the kind by that id and picks the
 * handler. Diagnostics arrive unasked through applyNotification(). Sending needs a bound server
 * whose process has not stopped, so openInLanguageServer() comes first. Handlers that change
 * annotations set bits in repaintFlags and leave the painting to others.
 */
#include "LanguageServerDocument.h"

#include "LanguageServer.h"
#include "LanguageServerNames.h"
#include "LanguageServerUri.h"

#include <base/json/JSONAccessors.h>
#include <base/json/JSONValue.h>
#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <commands/CodeEditEditing.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QGuiApplication>

using LanguageServer::Position;

// Without a current environment, or where a property is not found, the defaults of the settings
// type stay in force.
LanguageServerDocumentSettings LanguageServerDocumentSettings::fromEnvironment()
{
    LanguageServerDocumentSettings settings;
    EnvironmentSettings *environment = EnvironmentSettings::current();
    if (!environment)
        return settings;
    if (EnvironmentPropertyValue *value =
            environment->builtinValue(QStringLiteral("Text Editor/Preprocessor Definition Suggestions")))
        settings.preprocessorDefinitionSuggestions = value->boolValue();
    // The count is clamped to 0 to 100, so -3 becomes 0 and 250 becomes 100. Zero turns the
    // padding in handleFormatting() off.
    if (EnvironmentPropertyValue *value =
            environment->builtinValue(QStringLiteral("Text Editor/Extra Formatting/LinesAtEOF")))
        settings.linesAtEndOfFile = qBound(0, value->intValue(), 100);
    return settings;
}

// Registers as the buffer's change listener. The editor and the client are held by reference and
// are both used again in the destructor, so they must outlive this object.
LanguageServerDocument::LanguageServerDocument(CodeEditEditing &editor, LanguageServer::TextDocumentInterface &client)
    : editor(editor), client(client), settings(LanguageServerDocumentSettings::fromEnvironment())
{
    editor.lines.changeListener = this;
}

LanguageServerDocument::~LanguageServerDocument()
{
    // The buffer has a single listener slot. If another object has taken it since, clearing it
    // would cut that one off from changes.
    if (editor.lines.changeListener == this)
        editor.lines.changeListener = nullptr;
    closeInLanguageServer();
}

// True while the process is still starting as well as when it runs; serverStarted() is the
// stricter test, which accepts the running state alone.
bool LanguageServerDocument::serverRunning() const
{
    return client.server && client.server->processState() != QProcess::NotRunning;
}

bool LanguageServerDocument::serverStarted() const
{
    return client.server && client.server->processState() == QProcess::Running;
}

void LanguageServerDocument::openInLanguageServer(LanguageServer::Server *to, int kind, const Path &file)
{
    // Must come before client.server is replaced, because the close has to reach the server that
    // the document was bound to until now.
    closeInLanguageServer();
    client.server = to;
    // The binding is kept even when the process is not running; then no open notification is sent
    // from here.
    if (serverRunning())
        client.server->didOpen(&client, kind, LanguageServer::fileNameToUri(file), editor.text());
}

// Safe to call repeatedly or with no server bound. A server that is stopped, or does not hold this
// client under its uri, gets no close notification but is told to forget the client, since its
// pending requests keep plain pointers to it.
void LanguageServerDocument::closeInLanguageServer()
{
    // A rebind closes before it opens again: the server is told once, and only of a document it holds.
    if (serverRunning() && client.server->isOpen(&client))
        client.server->didClose(&client);
    else if (client.server)
        client.server->forgetClient(&client);
    // Ids belong to the server that issued them. Left here, an old id could match one given out by
    // the next server and send its answer to the wrong handler.
    pendingLanguageServerRequests.clear();
    requestVersions.clear();
}

void LanguageServerDocument::documentSaved()
{
    if (serverRunning() && !client.uri.isEmpty())
        client.server->didSave(&client);
}

void LanguageServerDocument::textChanged(const CodeEditBufferPosition &from, const CodeEditBufferPosition &to,
                                         const QString &text)
{
    if (serverRunning() && !client.uri.isEmpty())
        client.server->didChange(&client, {from.column, from.line, to.column, to.line}, text);
}

Position LanguageServerDocument::caret() const
{
    const CodeEditBufferPosition at = editor.caretPosition();
    return {at.column, at.line};
}

// Keeps one request for each kind, the latest. If completion 7 is followed by completion 8, the
// entry holds 8, and the answer to 7 no longer reaches the completion handler. The version lets
// applyResult() see whether the text has changed since.
void LanguageServerDocument::store(int kind, int id)
{
    pendingLanguageServerRequests[kind] = id;
    requestVersions[kind] = client.version;
}

void LanguageServerDocument::requestCompletion(bool explicitly)
{
    if (!serverRunning() || client.languageKind == 3)
        return;
    const QChar trigger = pendingTriggerCharacter;
    // In the protocol, trigger kind 1 means completion was invoked and 2 means a typed character
    // caused it. The kind thus follows from whether a trigger character is waiting.
    store(CompletionRequest, client.server->completion(&client, caret(), trigger.isNull() ? 1 : 2, trigger));
    explicitSuggestion = explicitly;
    // The character counts for one request; left in place, it would make the next invoked
    // completion look like a typed one.
    pendingTriggerCharacter = QChar();
}

void LanguageServerDocument::requestSignatureHelp()
{
    if (serverRunning())
        store(SignatureHelpRequest, client.server->signatureHelp(&client, caret(), 1, false, QChar()));
}

void LanguageServerDocument::requestHighlights()
{
    if (serverRunning() && client.languageKind != 3)
        store(HighlightRequest, client.server->documentHighlight(&client, caret()));
}

void LanguageServerDocument::requestDocumentLinks()
{
    if (serverRunning())
        store(LinkRequest, client.server->documentLink(&client));
}

void LanguageServerDocument::requestHover(const Position &position)
{
    if (!serverRunning())
        return;
    // The answer carries no position that is read here, so the place asked about is kept for
    // showHover. A newer hover request overwrites it.
    hoverPosition = position;
    store(HoverRequest, client.server->hover(&client, position));
}

// Returns the id instead of passing it to store(), or 0 when nothing was sent. The result id of
// the tokens already held goes along, as the previous result the server may build on.
int LanguageServerDocument::sendLanguageServerSemanticTokenRequest()
{
    if (serverRunning())
        return client.server->semanticTokens(&client, semanticTokenBuffer.resultId);
    return 0;
}

void LanguageServerDocument::requestFormatting(int tabSize, bool insertSpaces)
{
    if (!serverRunning())
        return;
    const CodeEditSelection selection = editor.selection();
    // No selection means the whole document is formatted, under a kind of its own, because that
    // answer also gets the line padding at the end of the file.
    if (selection.isEmpty()) {
        store(FormattingRequest, client.server->formatting(&client, tabSize, insertSpaces));
        return;
    }
    CodeEditBufferPosition start = selection.earlier(), end = selection.later();
    // A selection that ends at the start of a line shows no part of that line.
    if (end.column == 0 && end.line > start.line) {
        end.line -= 1;
        end.column = editor.lines.lineText(end.line).size();
    }
    store(RangeFormattingRequest,
          client.server->rangeFormatting(&client, {start.column, start.line, end.column, end.line}, tabSize, insertSpaces));
}

void LanguageServerDocument::requestOnTypeFormatting(QChar typed, int tabSize, bool insertSpaces)
{
    if (serverRunning())
        store(OnTypeFormattingRequest, client.server->onTypeFormatting(&client, caret(), typed, tabSize, insertSpaces));
}

// Finds out which request an answer belongs to by searching the stored ids, as the map is keyed by
// kind and not by id. The method name matters just for ids that are not found.
void LanguageServerDocument::applyResult(const QString &method, const JSON::Value &result, int id)
{
    int kind = -1;
    for (auto it = pendingLanguageServerRequests.begin(); it != pendingLanguageServerRequests.end(); ++it)
        if (it.value() == id) {
            // The key is read before the erase, which invalidates the iterator. Removing the entry
            // first also leaves the slot free should the handler send a new request of the same
            // kind.
            kind = it.key();
            pendingLanguageServerRequests.erase(it);
            break;
        }
    // Semantic token requests are not filed by the method that sends them, so their answers come
    // this way, as does an answer whose entry has been replaced or cleared.
    if (kind < 0) {
        handleSemanticTokens(method, result);
        return;
    }
    // Taken for each kind, even those that ignore it, so that both maps keep holding the same
    // keys.
    const int sentFor = requestVersions.take(kind);
    switch (kind) {
    case CompletionRequest:
        handleCompletionResponse(result);
        break;
    case HighlightRequest:
        handleHighlights(result);
        break;
    case LinkRequest:
        handleLinks(result);
        break;
    case FormattingRequest:
    case RangeFormattingRequest:
    case OnTypeFormattingRequest:
        // Edits computed for a text that has changed since would land in the wrong places.
        if (sentFor != client.version)
            break;
        if (kind == OnTypeFormattingRequest)
            handleOnTypeFormatting(result);
        else if (kind == FormattingRequest)
            handleFormatting(result);
        else
            editor.applyTextEdits(result.toArray());
        break;
    case HoverRequest:
        if (showHover) {
            // Contents may be a string, an object with a "value", or an array mixing both. Array
            // parts are joined with line feeds: "int" and {"value": "x"} give "int" and "x" on two
            // lines. With no contents the callback still runs, with an empty text.
            const JSON::Value *contents = result.find(QStringLiteral("contents"));
            QString text;
            if (contents && contents->isString())
                text = contents->toString();
            else if (contents && contents->isArray())
                for (const JSON::Value *part : contents->toArray())
                    text += (text.isEmpty() ? QString() : QStringLiteral("\n")) +
                            (part->isString() ? part->toString() : part->findString(QStringLiteral("value")));
            else if (contents)
                text = contents->findString(QStringLiteral("value"));
            showHover(text, hoverPosition);
        }
        break;
    case SignatureHelpRequest:
        handleSignatureHelp(result);
        break;
    default:
        break;
    }
}

CodeEditBufferPosition LanguageServerDocument::popupAnchor() const
{
    CodeEditBufferPosition at = editor.caretPosition();
    const QString line = editor.lines.lineText(at.line);
    // The caret column is limited to the line's length, because the loop indexes the character
    // before it.
    int column = qMin(at.column, line.size());
    while (column > 0 && (line[column - 1].isLetterOrNumber() || line[column - 1] == '_'))
        --column;
    return {at.line + 1, column};
}

void LanguageServerDocument::handleCompletionResponse(const JSON::Value &result)
{
    // The server may answer with a list object or with the bare array of items.
    const JSON::ArrayVector &items = result.isArray() ? result.toArray() : result.findArray(QStringLiteral("items"));
    QVector<CodeEditLanguageServerSuggestion> suggestions;
    for (const JSON::Value *item : items) {
        const JSON::ObjectMap &object = item->toObject();
        const int kind = int(JSON::memberNumber(object, QStringLiteral("kind")));
        // Kind 1 is plain text in the protocol. Such items are dropped unless the setting asks for
        // them.
        if (kind == 1 && !settings.preprocessorDefinitionSuggestions)
            continue;
        // Items without a textEdit are skipped: the suggestion takes both its inserted text and
        // its range from there.
        const JSON::Value *newText = item->find(QStringLiteral("textEdit.newText"));
        if (!newText || !newText->isString())
            continue;
        CodeEditLanguageServerSuggestion s;
        s.kind = kind;
        s.detailText = JSON::memberString(object, QStringLiteral("detail"));
        s.labelText = JSON::memberString(object, QStringLiteral("label"));
        // Removes one leading bullet or space from the label, so " size" is listed as "size". The
        // inserted text is not touched.
        if (s.labelText.startsWith(QChar(0x2022)) || s.labelText.startsWith(QLatin1Char(' ')))
            s.labelText.remove(0, 1);
        s.insertText = newText->toString();
        s.score = JSON::memberNumber(object, QStringLiteral("score"));
        const JSON::ObjectMap &edit = JSON::memberObject(object, QStringLiteral("textEdit"));
        // An insert-and-replace edit carries two ranges instead of one; the replacing one counts.
        const LanguageServer::Range range = edit.contains(QStringLiteral("range"))
                                                ? LanguageServer::parseRange(edit)
                                                : LanguageServer::parseRange({{QStringLiteral("range"),
                                                                               edit.value(QStringLiteral("replace"))}});
        s.start = {range.startLine, range.startCharacter};
        s.end = {range.endLine, range.endCharacter};
        suggestions.append(s);
    }
    // The message appears just for a request the user made explicitly; completion while typing
    // stays silent when nothing fits. The callback runs with an empty list too.
    const QString message =
        explicitSuggestion && suggestions.isEmpty() ? QStringLiteral("No Suggestions") : QString();
    if (showSuggestions)
        showSuggestions(suggestions, message, popupAnchor());
}

void LanguageServerDocument::handleHighlights(const JSON::Value &result)
{
    QMap<int, QList<CodeEditLineAnnotation *>> byLine;
    for (const JSON::Value *highlight : result.toArray()) {
        const LanguageServer::Range range = LanguageServer::parseRange(highlight->toObject());
        // An annotation belongs to one line and has a start and a length, so a highlight across
        // lines cannot be expressed and is left out.
        if (range.startLine != range.endLine)
            continue;
        const QString word = editor.lines.lineText(range.startLine)
                                 .mid(range.startCharacter, range.endCharacter - range.startCharacter);
        // The server variant decides by kind and by the highlighted word itself, which is why the
        // word is cut out of the buffer first.
        if (client.server && !client.server->acceptsHighlight(int(highlight->findNumber(QStringLiteral("kind"))), word))
            continue;
        byLine[range.startLine].append(new CodeEditLineAnnotation(
            range.startCharacter, range.endCharacter - range.startCharacter, CodeEditLineAnnotation::Reference));
    }
    // The map is handed over even when empty, so a result without highlights is also passed on. A
    // repaint is requested when setAnnotations() returns true.
    if (editor.lines.lines.setAnnotations(CodeEditLineAnnotation::Reference, byLine))
        repaintFlags |= RepaintText;
}

void LanguageServerDocument::handleLinks(const JSON::Value &result)
{
    QMap<int, QList<CodeEditLineAnnotation *>> byLine;
    for (const JSON::Value *link : result.toArray()) {
        const JSON::Value *target = link->find(QStringLiteral("target"));
        const LanguageServer::Range range = LanguageServer::parseRange(link->toObject());
        if (!target || !target->isString() || target->toString().isEmpty() || range.startLine != range.endLine)
            continue;
        byLine[range.startLine].append(new CodeEditLineDocumentLinkAnnotation(
            range.startCharacter, range.endCharacter - range.startCharacter, QUrl(target->toString())));
    }
    if (editor.lines.lines.setAnnotations(CodeEditLineAnnotation::DocumentLink, byLine))
        repaintFlags |= RepaintText;
    // Set before ctrlHeld() runs, so the callback can already rely on the links. It runs if Ctrl
    // is down at this moment, with no other modifier: Ctrl with Shift does not compare equal.
    // Asking for the modifiers needs an application object, hence the check for one.
    linksReceived = true;
    if (ctrlHeld && QGuiApplication::instance() && QGuiApplication::queryKeyboardModifiers() == Qt::ControlModifier)
        ctrlHeld();
}

void LanguageServerDocument::handleFormatting(const JSON::Value &result)
{
    // The group encloses the server's edits and the padding, so both belong to one edit.
    editor.beginEdit();
    editor.applyTextEdits(result.toArray());
    const int wanted = settings.linesAtEndOfFile;
    if (wanted > 0) {
        const CodeEditBuffer &buffer = editor.lines;
        int empty = 0;
        for (int line = buffer.lineCount() - 1; line >= 1 && buffer.lineText(line).isEmpty(); --line)
            ++empty;
        if (empty < wanted) {
            const int last = buffer.lineCount() - 1;
            editor.insertText({last, buffer.lineText(last).size()}, QString(wanted - empty, QLatin1Char('\n')), true);
        }
    }
    editor.endEdit();
}

void LanguageServerDocument::handleOnTypeFormatting(const JSON::Value &result)
{
    const JSON::ArrayVector &edits = result.toArray();
    // Returns before beginEdit(), so an empty answer opens no edit group and leaves the caret
    // alone.
    if (edits.isEmpty())
        return;
    editor.beginEdit();
    CodeEditBufferPosition target;
    for (int i = edits.size() - 1; i >= 0; --i) {
        const LanguageServer::Range range = LanguageServer::parseRange(edits[i]->toObject());
        const int before = editor.lines.lineCount();
        editor.replaceRange({range.startLine, range.startCharacter}, {range.endLine, range.endCharacter},
                            edits[i]->findString(QStringLiteral("newText")));
        if (i == edits.size() - 1)
            target = editor.caretPosition();
        else
            target.line += editor.lines.lineCount() - before;
    }
    editor.setCaretPosition(target);
    editor.endEdit();
}

QString LanguageServerDocument::formatSignatureLabel(const QVector<QPair<QString, int>> &runs, int boldStart,
                                                     int boldEnd, const std::function<QString(int)> &colourName)
{
    QString out = QStringLiteral("<span>");
    int offset = 0;
    for (const auto &run : runs) {
        QString style;
        const QString colour = colourName ? colourName(run.second) : QString();
        if (!colour.isEmpty())
            style = QStringLiteral("color:") + colour + QLatin1Char(';');
        // A run is bold as a whole when it starts inside the bounds; the end is exclusive. For
        // "f(int a)" split into "f(", "int", " a" and ")", with bounds 2 and 7, the runs start at
        // 0, 2, 5 and 7, so "int" and " a" are bold.
        if (offset >= boldStart && offset < boldEnd)
            style += QStringLiteral("font-weight:bold;");
        const QString text = run.first.toHtmlEscaped();
        out += style.isEmpty() ? text : QStringLiteral("<span style='") + style + QStringLiteral("'>") + text +
                                            QStringLiteral("</span>");
        // Advances by the unescaped length, because the bounds refer to the plain label. Escaping
        // turns "<" into four characters and would shift every later run.
        offset += run.first.size();
    }
    return out + QStringLiteral("</span>");
}

void LanguageServerDocument::handleSignatureHelp(const JSON::Value &result)
{
    const int top = int(result.findNumber(QStringLiteral("activeParameter")));
    QVector<QPair<QString, QString>> list;
    for (const JSON::Value *signature : result.findArray(QStringLiteral("signatures"))) {
        const QString label = signature->findString(QStringLiteral("label"));
        const JSON::Value *own = signature->find(QStringLiteral("activeParameter"));
        // A signature's own active parameter takes precedence over the one given for the whole
        // answer.
        const int active = own && own->isNumber() ? int(own->toNumber()) : top;
        const JSON::ArrayVector &parameters = signature->findArray(QStringLiteral("parameters"));
        int boldStart = 0, boldEnd = 0;
        if (active >= 0 && active < parameters.size()) {
            const JSON::ArrayVector &bounds = parameters[active]->findArray(QStringLiteral("label"));
            // Bold needs the parameter's label as a pair of offsets into the signature label.
            // Otherwise both bounds stay 0 and no run is bold.
            if (bounds.size() == 2 && bounds[0]->isNumber() && bounds[1]->isNumber()) {
                boldStart = int(bounds[0]->toNumber());
                boldEnd = int(bounds[1]->toNumber());
            }
        }
        // No runs: the editor has no parser to colour the label with.
        const QVector<QPair<QString, int>> runs = colourRuns ? colourRuns(label) : QVector<QPair<QString, int>>();
        list.append({label, runs.isEmpty() ? label : formatSignatureLabel(runs, boldStart, boldEnd, colourName)});
    }
    if (showSignatures)
        showSignatures(list, popupAnchor());
}

void LanguageServerDocument::applyNotification(const QString &method, const JSON::Value &params)
{
    if (method == QLatin1String("textDocument/publishDiagnostics"))
        handleDiagnostics(params);
}

void LanguageServerDocument::handleDiagnostics(const JSON::Value &params)
{
    // Diagnostics of an older text would mark the wrong places; a server that names no version
    // speaks of the text it has, which is the newest.
    const JSON::Value *forVersion = params.find(QStringLiteral("version"));
    if (forVersion && forVersion->isNumber() && int(forVersion->toNumber()) != client.version)
        return;
    QMap<int, QList<CodeEditLineAnnotation *>> byLine;
    // Without a callback diagnostics are shown. When they are hidden, the loop runs over an empty
    // array, so the steps after it still happen and an empty map is passed on.
    const bool shown = !diagnosticsShown || diagnosticsShown();
    for (const JSON::Value *diagnostic : shown ? params.findArray(QStringLiteral("diagnostics")) : JSON::emptyArray) {
        const int severity = int(diagnostic->findNumber(QStringLiteral("severity")));
        const LanguageServer::Range range = LanguageServer::parseRange(diagnostic->toObject());
        const QString message = diagnostic->findString(QStringLiteral("message"));
        // Positions as "(character, line)"; a severity without a mark is logged all the same.
        if (client.server)
            client.server->log(1, QStringLiteral("DIAGNOSTIC - %1: %2 (%3, %4) - (%5, %6) [%7]")
                               .arg(LanguageServer::diagnosticSeverityName(severity), message)
                               .arg(range.startCharacter)
                               .arg(range.startLine)
                               .arg(range.endCharacter)
                               .arg(range.endLine)
                               .arg(diagnostic->findString(QStringLiteral("code"))));
        // The protocol's severities run from 1, error, to 4, hint. Below they become 0 to 2, with
        // information and hint sharing 2.
        if (severity < 1 || severity > 4)
            continue;
        // A diagnostic over several lines is marked on its first line, to that line's end.
        const int end = range.endLine > range.startLine ? editor.lines.lineText(range.startLine).size()
                                                         : range.endCharacter;
        // The mark is at least one character long, so an empty range such as 5 to 5 still gets
        // one. Code actions travel with the annotation as JSON text, which is empty when there are
        // none.
        const JSON::Value *actions = diagnostic->find(QStringLiteral("codeActions"));
        byLine[range.startLine].append(new CodeEditLineDiagnosticAnnotation(
            range.startCharacter, qMax(1, end - range.startCharacter), message, qMin(severity - 1, 2),
            actions && actions->isArray() && !actions->toArray().isEmpty() ? actions->toJson(true) : QString()));
    }
    // Diagnostics request a repaint of the margins as well as the text, unlike highlights and
    // links.
    if (editor.lines.lines.setAnnotations(CodeEditLineAnnotation::Diagnostic, byLine))
        repaintFlags |= RepaintText | RepaintMargins;
    // The server has parsed the text anew: its semantic tokens follow shortly.
    client.refreshSemanticTokens();
}
