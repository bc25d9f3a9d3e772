/*
 * Empty default handlers, so a client overrides just the messages it handles and the others are
 * dropped without an error.
 */
#include "ClientInterface.h"

namespace LanguageServer {

void ClientInterface::handleNotification(const QString &, const JSON::Value &) {}
void ClientInterface::handleRequest(const QString &, const JSON::Value &, int) {}
void ClientInterface::handleResult(const QString &, const JSON::Value &, int) {}
void ClientInterface::handleError(int, const QString &, const JSON::Value &, int) {}

} // namespace LanguageServer
