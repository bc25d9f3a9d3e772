#pragma once
// The editing half of an editor's language-server client: tells the server of every change, asks it
// for completion, highlights, links, hover, signature help, formatting and semantic tokens, and
// turns the answers into suggestions, annotations, buffer edits, the include and function lists
// and inactive-code marks. The client the server answers is the editor itself (its document
// interface); it hands the results here. What only a window can do (pop-ups, tool tips) goes
// through the callbacks, which the editor widget sets.
#include "ClientInterface.h"
#include "LanguageServerRange.h"
#include "SemanticTokenBuffer.h"

#include <buffer/CodeEditChangeListener.h>
#include <popups/CodeEditLanguageServerSuggestion.h>

#include <QMap>
#include <QPair>
#include <QVector>

#include <functional>

class CodeEditEditing;
class Path;

namespace CorvelLanguageServer {
class UserData;
}

struct LanguageServerDocumentSettings {
    bool preprocessorDefinitionSuggestions = false;
    int linesAtEndOfFile = 0;

    // "Text Editor/Preprocessor Definition Suggestions" and "Text Editor/Extra Formatting/LinesAtEOF".
    static LanguageServerDocumentSettings fromEnvironment();
};

class LanguageServerDocument : public CodeEditChangeListener
{
public:
    // Request kinds: the key of the newest request of each kind.
    enum RequestKind {
        CompletionRequest = 3,
        HighlightRequest = 4,
        LinkRequest = 5,
        FormattingRequest = 7,
        RangeFormattingRequest = 8,
        HoverRequest = 9,
        OnTypeFormattingRequest = 10,
        SignatureHelpRequest = 11,
    };
    enum RepaintFlag { RepaintText = 1, RepaintMargins = 2 };
    static constexpr quint32 InactiveCodeLine = 0x800000;
    static constexpr quint32 LoadedCodeLines = 0x20000 | 0x40000;

    // The client is the editor's document interface: requests go out in its name, so the server
    // answers it, and its fields say which server, file and version the document has.
    LanguageServerDocument(CodeEditEditing &editor, LanguageServer::TextDocumentInterface &client);
    ~LanguageServerDocument() override;

    // Opens the document in the server, with the whole text, when the server runs.
    void openInLanguageServer(LanguageServer::Server *server, int kind, const Path &file);
    void closeInLanguageServer();
    // Running or still starting: what is sent while it starts goes out once it runs.
    bool serverRunning() const;
    // Started: a request sent now is not lost to a start that fails.
    bool serverStarted() const;
    // Tells a running server that the text was written out.
    void documentSaved();

    void requestCompletion(bool explicitly);
    void requestSignatureHelp();
    void requestHighlights();
    void requestDocumentLinks();
    void requestHover(const LanguageServer::Position &position);
    // The server's id of the request, 0 when none went out.
    int sendLanguageServerSemanticTokenRequest();
    // The server half of the source-format command: the document, or the selection's lines.
    void requestFormatting(int tabSize, bool insertSpaces);
    void requestOnTypeFormatting(QChar typed, int tabSize, bool insertSpaces);

    // The client's result and notification, matched to their requests and applied.
    void applyResult(const QString &method, const JSON::Value &result, int id);
    void applyNotification(const QString &method, const JSON::Value &params);
    void textChanged(const CodeEditBufferPosition &from, const CodeEditBufferPosition &to,
                     const QString &text) override;

    // A signature label's runs (text, colour class) made into rich text, with the run that starts in
    // the bold range [boldStart, boldEnd) in bold; colourName gives a class's colour, empty for none.
    static QString formatSignatureLabel(const QVector<QPair<QString, int>> &runs, int boldStart, int boldEnd,
                                        const std::function<QString(int)> &colourName);

    // The window's halves; each may stay unset.
    std::function<void(const QVector<CodeEditLanguageServerSuggestion> &, const QString &message,
                       const CodeEditBufferPosition &anchor)>
        showSuggestions;
    std::function<void(const QVector<QPair<QString, QString>> &signatures, const CodeEditBufferPosition &anchor)>
        showSignatures;
    std::function<void(const QString &contents, const LanguageServer::Position &at)> showHover;
    // Runs again the Ctrl handling that shows the link under the mouse.
    std::function<void()> ctrlHeld;
    // The parser's runs of a signature label; none when the editor has no parser.
    std::function<QVector<QPair<QString, int>>(const QString &)> colourRuns;
    std::function<QString(int)> colourName;
    // Whether the editor shows diagnostics now; unset, it does.
    std::function<bool()> diagnosticsShown;
    // Sets the editor's inactive-code display flag; called only while the editor core shows inactive code.
    std::function<void(bool)> setInactiveCodeShown;

    CodeEditEditing &editor;
    LanguageServer::TextDocumentInterface &client;
    LanguageServerDocumentSettings settings;
    QMap<int, int> pendingLanguageServerRequests;
    // The document version each pending request was sent for: edits that come back for an older
    // text would land in the wrong place.
    QMap<int, int> requestVersions;
    int repaintFlags = 0;
    bool linksReceived = false;
    bool explicitSuggestion = false;
    QChar pendingTriggerCharacter;
    LanguageServer::Position hoverPosition;
    LanguageServer::SemanticTokenBuffer semanticTokenBuffer;
    QVector<QPair<int, QString>> includeList;
    QVector<QPair<int, QString>> functionList;

private:
    void store(int kind, int id);
    void handleCompletionResponse(const JSON::Value &result);
    void handleHighlights(const JSON::Value &result);
    void handleLinks(const JSON::Value &result);
    void handleFormatting(const JSON::Value &result);
    void handleOnTypeFormatting(const JSON::Value &result);
    void handleSignatureHelp(const JSON::Value &result);
    void handleSemanticTokens(const QString &method, const JSON::Value &result);
    void handleDiagnostics(const JSON::Value &params);
    CodeEditBufferPosition popupAnchor() const;
    LanguageServer::Position caret() const;
};
