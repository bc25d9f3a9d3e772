// The editor's side of its language server: which requests go out when, and the repaints and
// semantic-token requests that follow the server's answers.
#include "CodeEdit.h"

#include <lsp/LanguageServer.h>
#include <lsp/LanguageServerDocument.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>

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
        semanticTokenTimer.setSingleShot(true);
        connect(&semanticTokenTimer, &QTimer::timeout, this, &CodeEdit::sendLanguageServerSemanticTokenRequest);
    }
    serverDocument->closeInLanguageServer();
    serverDocument->server = server;
    updateDiagnosticsVisibility();
}

void CodeEdit::sendDidOpen(int language)
{
    if (serverDocument && serverDocument->serverRunning())
        serverDocument->openInLanguageServer(serverDocument->server, language, path());
}

bool CodeEdit::hasLanguageServer() const
{
    return serverDocument && serverDocument->serverRunning();
}

void CodeEdit::requestCompletion(bool explicitly)
{
    if (hasLanguageServer())
        serverDocument->requestCompletion(explicitly);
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
    dismissEditorCompletionPopup();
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

void CodeEdit::addFunctionLabel(QString &text, int line, QVector<QPair<int, QString>> &list)
{
    list.append({line, LanguageServerDocument::normaliseDefinition(text)});
    text.clear();
}
