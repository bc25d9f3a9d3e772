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

// A signature label coloured as the parser colours a line of code, as (text, colour class) runs.
QVector<QPair<QString, int>> colourRuns(CodeEditParser *parser, const QString &label)
{
    QVector<QPair<QString, int>> runs;
    if (!parser || label.isEmpty())
        return runs;
    // The parser is shared by the editors of its language: its carried state goes back afterwards.
    const qint32 state = parser->state;
    const QString carried = parser->carriedText;
    CodeEditLine line(label);
    ParseLineInfo info;
    const ushort *styled = parseEditLine(parser, &line, info, 8, false);
    parser->state = state;
    parser->carriedText = carried;
    QString text;
    for (const StyledRun &run : splitRuns(styled, text))
        runs.append({text.mid(run.start, run.length), run.style});
    return runs;
}

} // namespace

void CodeEdit::setLanguageServer(LanguageServer::Server *server)
{
    if (!serverDocument) {
        serverDocument = std::make_unique<LanguageServerDocument>(*this);
        serverDocument->repaint = [this](int flags) {
            for (CodeEditView *v : views)
                if (v && (flags & LanguageServerDocument::RepaintText))
                    v->update();
            if (flags & LanguageServerDocument::RepaintMargins)
                repaintViewScrollBars();
        };
        serverDocument->semanticTokenTimer = [this] { scheduleSemanticTokenRequest(); };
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
            if (!hoverView)
                return;
            const QVariantMap hover{{QStringLiteral("contents"),
                                     QVariantMap{{QStringLiteral("kind"), QStringLiteral("markdown")},
                                                 {QStringLiteral("value"), contents}}}};
            showAnnotationToolTip({at.line, at.character}, hoverPoint, hoverView, &hover);
        };
        serverDocument->ctrlHeld = [this] { controlKeyboardModifierChanged(Qt::ControlModifier); };
        serverDocument->colourRuns = [this](const QString &label) { return colourRuns(lines.parser, label); };
        serverDocument->colourName = [this](int colourClass) {
            const QColor colour = schemeEntry(colourClass).color;
            return colour.isValid() ? colour.name() : QString();
        };
    }
    serverDocument->closeInLanguageServer();
    serverDocument->server = server;
    // The server's formatting triggers, which decide the indentation mode, come with its start.
    if (server)
        connect(server, &LanguageServer::Server::initialized, this, &CodeEdit::updateIndentMode,
                Qt::UniqueConnection);
    applyLanguageSettings();
    updateDiagnosticsVisibility();
}

void CodeEdit::sendDidOpen(int language)
{
    if (serverDocument && serverDocument->serverRunning()) {
        serverDocument->openInLanguageServer(serverDocument->server, language, path());
        applyLanguageSettings();
    }
}

void CodeEdit::rebindLanguageServer()
{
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

void CodeEdit::requestCompletion(bool explicitly)
{
    if (hasLanguageServer() && serverDocument->languageKind != 3)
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

bool CodeEdit::requestHover(const CodeEditBufferPosition &position, CodeEditView *view, const QPoint &point)
{
    if (!hasLanguageServer())
        return false;
    hoverView = view;
    hoverPoint = point;
    serverDocument->requestHover({position.column, position.line});
    return true;
}

void CodeEdit::showSuggestions()
{
    clearEditorSuggestions();
    requestCompletion(true);
    requestSignatureHelp();
}

void CodeEdit::controlKeyboardModifierChanged(Qt::KeyboardModifiers modifiers)
{
    const bool overEditor = std::any_of(std::begin(views), std::end(views), [](CodeEditView *v) {
        return v && v->isVisible() && v->underMouse();
    });
    if (!overEditor)
        return;
    updateMouseCursor(modifiers);
    if (modifiers == Qt::ControlModifier && hasLanguageServer() && !serverDocument->linksReceived)
        serverDocument->requestDocumentLinks();
}

int CodeEdit::sendLanguageServerSemanticTokenRequest()
{
    return hasLanguageServer() ? serverDocument->sendLanguageServerSemanticTokenRequest() : 0;
}

void CodeEdit::scheduleSemanticTokenRequest()
{
    semanticTokenTimer.start(250);
}

QVector<QPair<int, QString>> CodeEdit::functionList() const
{
    return serverDocument ? serverDocument->functionList : QVector<QPair<int, QString>>();
}

QVector<QPair<int, QString>> CodeEdit::includeList() const
{
    return serverDocument ? serverDocument->includeList : QVector<QPair<int, QString>>();
}

void CodeEdit::addFunctionLabel(QString &text, int line, QVector<QPair<int, QString>> &list)
{
    QString label;
    bool afterGap = false, open = false;
    for (const QChar c : qAsConst(text)) {
        if (c.isSpace()) {
            afterGap = true;
            continue;
        }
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
    text.clear();
}
