#pragma once
// What a language server tells the objects that asked it something: results, errors, and the
// notifications and requests about a document, delivered in read batches.
#include <QString>

namespace JSON {
class Value;
}

namespace LanguageServer {

class Server;

class ClientInterface
{
public:
    virtual ~ClientInterface() = default;
    virtual void handleNotification(const QString &method, const JSON::Value &params);
    virtual void handleRequest(const QString &method, const JSON::Value &params, int id);
    virtual void handleResult(const QString &method, const JSON::Value &result, int id);
    virtual void handleError(int code, const QString &message, const JSON::Value &data, int id);
    virtual void beginUpdate() {}
    virtual void endUpdate() {}
};

// The client side of one document open in a server.
class TextDocumentInterface : public ClientInterface
{
public:
    virtual void refreshSemanticTokens() = 0;

    Server *server = nullptr;
    QString uri;
    int version = 0;
    // 1 C, 2 C++, 3 C without the editor's semantic services; 0 none.
    int languageKind = 0;
    int batchCount = 0;
};

} // namespace LanguageServer
