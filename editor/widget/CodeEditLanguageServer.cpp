// The editor's side of its language server: which requests go out when, and the repaints and
// semantic-token requests that follow the server's answers.
#include "CodeEdit.h"
#include "EditorSettingValue.h"
#include "StyledRuns.h"

#include <input/CodeEditHost.h>
#include <lsp/LanguageServer.h>
#include <lsp/LanguageServerDocument.h>
#include <popups/CodeEditSignatureAndSuggestionPopup.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>

#include <buffer/CodeEditBuffer.h>
#include <buffer/CodeEditLine.h>
#include <parsers/CodeEditParser.h>

#include <QVariant>

namespace {

// Separates the runs in the strings that colourText() builds and splitColouredText() takes apart.
// U+FDD0 is a Unicode noncharacter, so ordinary text is not expected to contain it. The character
// right after the mark carries the style number.
constexpr ushort RunMark = 0xFDD0;

// The runs of a coloured text, each (text, colour class).
QVector<QPair<QString, int>> splitColouredText(const QString &coloured)
{
    QVector<QPair<QString, int>> runs;
    // What stands before the first mark belongs to no run, so the loop starts at 1. The text "int"
    // in style 5 followed by "x" in style 0 splits into one empty part and two more, which give
    // (int, 5) and (x, 0).
    const QStringList parts = coloured.split(QChar(RunMark));
    for (int i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty())
            runs.append({parts[i].mid(1), int(parts[i].at(0).unicode())});
    return runs;
}

} // namespace

QString CodeEdit::colourText(const QString &text) const
{
    CodeEditParser *parser = lines.parser;
    if (!parser || text.isEmpty())
        return QString();
    // The parser is shared by the editors of its language: its carried state goes back afterwards.
    const qint32 state = parser->state;
    const QString carried = parser->carriedText;
    CodeEditLine line(text);
    ParseLineInfo info;
    // The label is parsed as a line of its own with tabs of 8 and whitespace marks off, whatever
    // this editor uses. The result is a shared buffer that the next parse overwrites, so it is
    // split and copied before another line is parsed.
    const ushort *styled = parseEditLine(parser, &line, info, 8, false);
    parser->state = state;
    parser->carriedText = carried;
    QString plain, coloured;
    for (const StyledRun &run : splitRuns(styled, plain)) {
        coloured += QChar(RunMark);
        coloured += QChar(ushort(run.style));
        coloured += plain.mid(run.start, run.length);
    }
    return coloured;
}

void CodeEdit::setLanguageServer(LanguageServer::Server *server)
{
    // The document object is built once and kept when the server changes, so its callbacks are set
    // up a single time. They capture the editor and read its state when they run, not when they
    // are made.
    if (!serverDocument) {
        serverDocument = std::make_unique<LanguageServerDocument>(*this, *this);
        serverDocument->diagnosticsShown = [this] { return diagnosticsKept; };
        serverDocument->setInactiveCodeShown = [this](bool on) { inactiveShading = on; };
        serverDocument->showSuggestions = [this](const QVector<CodeEditLanguageServerSuggestion> &items,
                                                 const QString &, const CodeEditBufferPosition &) {
            showServerSuggestions(items);
        };
        serverDocument->showSignatures = [this](const QVector<QPair<QString, QString>> &signatures,
                                                const CodeEditBufferPosition &) {
            ensureEditorCompletionPopup(this);
            editorCompletionPopup()->setSignatures(signatures);
            placeEditorCompletionPopup(this);
        };
        serverDocument->showHover = [this](const QString &contents, const LanguageServer::Position &at) {
            // The answer comes after requestHover() has returned, and the tip is placed with the
            // view and point stored there. Without a view there is no place to show it.
            if (!hoverView)
                return;
            // The tool tip takes its content in the shape of a protocol answer, so the text is
            // wrapped as a contents object with kind and value.
            const QVariantMap hover{{QStringLiteral("contents"),
                                     QVariantMap{{QStringLiteral("kind"), QStringLiteral("markdown")},
                                                 {QStringLiteral("value"), contents}}}};
            showAnnotationToolTip({at.line, at.character}, hoverPoint, hoverView, &hover);
        };
        serverDocument->ctrlHeld = [this] { controlKeyboardModifierChanged(Qt::ControlModifier); };
        serverDocument->colourRuns = [this](const QString &label) { return splitColouredText(colourText(label)); };
        serverDocument->colourName = [this](int colourClass) {
            const QColor colour = schemeEntry(colourClass).color;
            return colour.isValid() ? colour.name() : QString();
        };
    }
    // The document is closed first, while the server member still names the previous server; only
    // then does the new one take its place.
    serverDocument->closeInLanguageServer();
    this->server = server;
    applyLanguageSettings();
    updateDiagnosticsVisibility();
}

void CodeEdit::sendDidOpen(int language)
{
    // Without a running server the call does nothing. The settings are applied after opening as
    // well as in setLanguageServer(), because the document is known to the server only from here
    // on.
    if (serverDocument && serverDocument->serverRunning()) {
        serverDocument->openInLanguageServer(server, language, path());
        applyLanguageSettings();
    }
}

void CodeEdit::rebindLanguageServer()
{
    // Starts at 0 in case languageServerFor() leaves it unset; sendDidOpen() passes the value on
    // to the server.
    int language = 0;
    LanguageServer::Server *server = CodeEditHost::current().languageServerFor(*this, language);
    // Both steps set the indentation mode up again for the new server.
    setLanguageServer(server);
    sendDidOpen(language);
}

bool CodeEdit::hasLanguageServer() const
{
    return serverDocument && serverDocument->serverRunning();
}

// A running server answers completion except for language kind 3. That kind, and editors without a
// server, get local suggestions, and those only with the template setting on, which is off by
// default.
void CodeEdit::requestCompletion(bool explicitly)
{
    if (hasLanguageServer() && languageKind != 3)
        serverDocument->requestCompletion(explicitly);
    else if (editorBoolSetting("Text Editor/Template Suggestions", false))
        showLocalSuggestions(explicitly);
}

void CodeEdit::requestSignatureHelp()
{
    if (hasLanguageServer())
        serverDocument->requestSignatureHelp();
}

void CodeEdit::requestReferenceHighlights()
{
    if (hasLanguageServer())
        serverDocument->requestHighlights();
}

// True means that a request was sent, not that there is something to show.
bool CodeEdit::requestHover(const CodeEditBufferPosition &position, CodeEditView *view, const QPoint &point)
{
    if (!hasLanguageServer())
        return false;
    // Kept for the showHover callback, which receives just the text and a position. A second
    // request before the first answer replaces both values.
    hoverView = view;
    hoverPoint = point;
    serverDocument->requestHover({position.column, position.line});
    return true;
}

void CodeEdit::showSuggestions()
{
    // The old suggestions go before the requests are sent, since the answers arrive later and the
    // outdated list would stay until then.
    clearEditorSuggestions();
    requestCompletion(true);
    requestSignatureHelp();
}

void CodeEdit::controlKeyboardModifierChanged(Qt::KeyboardModifiers modifiers)
{
    // A slot in views may be null. The mouse has to be over a visible view, so pressing Ctrl while
    // it is elsewhere neither changes the cursor nor sends a request.
    const bool overEditor = std::any_of(std::begin(views), std::end(views), [](CodeEditView *v) {
        return v && v->isVisible() && v->underMouse();
    });
    if (!overEditor)
        return;
    updateMouseCursor(modifiers);
    // Links are requested when Ctrl goes down over the text, and not again while linksReceived is
    // set.
    if (modifiers == Qt::ControlModifier && hasLanguageServer() && !serverDocument->linksReceived)
        serverDocument->requestDocumentLinks();
}

int CodeEdit::sendLanguageServerSemanticTokenRequest()
{
    // 0 stands for no request, because no server is running.
    return hasLanguageServer() ? serverDocument->sendLanguageServerSemanticTokenRequest() : 0;
}

void CodeEdit::handleResult(const QString &method, const JSON::Value &result, int id)
{
    handleLanguageServerResult(method, result, id);
}

void CodeEdit::handleLanguageServerResult(const QString &method, const JSON::Value &result, int id)
{
    if (serverDocument)
        serverDocument->applyResult(method, result, id);
}

void CodeEdit::handleNotification(const QString &method, const JSON::Value &params)
{
    handleLanguageServerNotification(method, params);
}

void CodeEdit::handleLanguageServerNotification(const QString &method, const JSON::Value &params)
{
    if (serverDocument)
        serverDocument->applyNotification(method, params);
}

// Opens a bracket around the handling of server messages. The flags start at 0 here, collect what
// is set in between, and endUpdate() turns them into repaints, so several results can share one.
void CodeEdit::beginUpdate()
{
    if (serverDocument)
        serverDocument->repaintFlags = 0;
}

void CodeEdit::endUpdate()
{
    const int flags = serverDocument ? serverDocument->repaintFlags : 0;
    if (flags & LanguageServerDocument::RepaintText)
        for (CodeEditView *v : views)
            if (v)
                v->update();
    // The margin marks of diagnostics are drawn on the views' vertical bars.
    if (flags & LanguageServerDocument::RepaintMargins)
        repaintViewScrollBars();
}

void CodeEdit::scheduleSemanticTokenRequest()
{
    // The wait of 250 ms starts over with each call, so calls that follow one another more closely
    // than that end in one request after the last.
    semanticTokenTimer.start(250);
}

void CodeEdit::refreshSemanticTokens()
{
    scheduleSemanticTokenRequest();
}

QVector<QPair<int, QString>> CodeEdit::functionList() const
{
    return serverDocument ? serverDocument->functionList : QVector<QPair<int, QString>>();
}

QVector<QPair<int, QString>> CodeEdit::includeList() const
{
    return serverDocument ? serverDocument->includeList : QVector<QPair<int, QString>>();
}

// Tidies the collected text of a function into a list label. "foo  (int a,int b" becomes "foo (int
// a, int b)", and "main" without a bracket becomes "main ()". The closing bracket is added at the
// end, so the text has to come without its own.
void CodeEdit::addFunctionLabel(QString &text, int line, QVector<QPair<int, QString>> &list)
{
    QString label;
    bool afterGap = false, open = false;
    for (const QChar c : qAsConst(text)) {
        if (c.isSpace()) {
            afterGap = true;
            continue;
        }
        // A blank before the comma is dropped, and the one after it is written when a further
        // character follows, so "a ,b" gives "a, b".
        if (c == ',') {
            label += c;
            afterGap = true;
            continue;
        }
        if (c == '(') {
            label += QStringLiteral(" (");
            open = true;
        } else {
            if (afterGap)
                label += QLatin1Char(' ');
            label += c;
        }
        afterGap = false;
    }
    list.append({line, label + (open ? QStringLiteral(")") : QStringLiteral(" ()"))});
    // Emptied so that the caller can collect the next function in the same string.
    text.clear();
}
