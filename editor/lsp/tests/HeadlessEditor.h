#pragma once
// An editor without its window, with its language-server document.
#include <editor/commands/CodeEditEditing.h>
#include <editor/lsp/LanguageServerDocument.h>

#include <functional>

// The editor's part as its document's client, without a window: answers and notifications go to
// the document, a batch's end hands on the repaint flags, and a semantic-token refresh is handed
// on or, with no one to take it, asked for at once.
struct HeadlessClient : LanguageServer::TextDocumentInterface {
    void handleResult(const QString &method, const JSON::Value &result, int id) override
    {
        document->applyResult(method, result, id);
    }
    void handleNotification(const QString &method, const JSON::Value &params) override
    {
        document->applyNotification(method, params);
        if (notified)
            notified(method);
    }
    void beginUpdate() override { document->repaintFlags = 0; }
    void endUpdate() override
    {
        if (repaint)
            repaint(document->repaintFlags);
    }
    void refreshSemanticTokens() override
    {
        if (refreshed)
            refreshed();
        else
            document->sendLanguageServerSemanticTokenRequest();
    }
    LanguageServerDocument *document = nullptr;
    std::function<void(int flags)> repaint;
    std::function<void()> refreshed;
    std::function<void(const QString &method)> notified;
};

struct HeadlessEditor {
    explicit HeadlessEditor(const QString &text) : document(editing, client)
    {
        client.document = &document;
        editing.lines.setLines(text.split('\n'));
    }
    HeadlessClient client;
    CodeEditEditing editing;
    LanguageServerDocument document;
};
