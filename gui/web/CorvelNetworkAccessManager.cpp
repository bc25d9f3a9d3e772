/*
 * Decides for each request whether it is answered from memory, sent to another URL or passed on as
 * it is. The two tables behind this are static and shared by every manager, so a registration
 * affects all of them at once. In-memory pages are looked up first and hide a rewrite for the same
 * URL.
 */
#include "CorvelNetworkAccessManager.h"

#include "StaticContentNetworkReply.h"

#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QRegExp>

namespace {

QList<QPair<QRegExp, QString>> &staticPages()
{
    // Built on first use, so registering works even during static initialisation.
    static QList<QPair<QRegExp, QString>> list;
    return list;
}

QList<QPair<QRegExp, QUrl>> &rewrites()
{
    static QList<QPair<QRegExp, QUrl>> list;
    return list;
}

} // namespace

CorvelNetworkAccessManager::CorvelNetworkAccessManager(QObject *parent) : QNetworkAccessManager(parent) {}

void CorvelNetworkAccessManager::registerStaticContent(const QRegExp &pattern, const QString &text)
{
    // Entries are never replaced or removed; registering a pattern again adds one that the earlier
    // entry keeps hidden.
    staticPages().append({pattern, text});
}

void CorvelNetworkAccessManager::registerUrlRedirect(const QRegExp &pattern, const QUrl &target)
{
    rewrites().append({pattern, target});
}

bool CorvelNetworkAccessManager::staticContent(const QUrl &url, QString *text)
{
    const QString address = url.toString();
    for (auto &entry : staticPages()) {
        // The pattern must cover the whole address, not just a part. Without a match *text is left
        // untouched.
        if (entry.first.exactMatch(address)) {
            *text = entry.second;
            return true;
        }
    }
    return false;
}

QUrl CorvelNetworkAccessManager::rewrittenUrl(const QUrl &url)
{
    const QString address = url.toString();
    for (auto &entry : rewrites())
        if (entry.first.exactMatch(address))
            return entry.second;
    return url;
}

QNetworkReply *CorvelNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request,
                                                         QIODevice *outgoingData)
{
    QString text;
    if (staticContent(request.url(), &text)) {
        auto *reply = new StaticContentNetworkReply;
        reply->setOperation(operation);
        reply->setRequest(request);
        reply->setUrl(request.url());
        reply->setHtml(text);
        return reply;
    }
    // Applied once: the target is not looked up again in either table.
    const QUrl target = rewrittenUrl(request.url());
    if (target == request.url())
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    // The copy keeps the headers and attributes of the request; only the URL changes.
    QNetworkRequest rewritten(request);
    rewritten.setUrl(target);
    return QNetworkAccessManager::createRequest(operation, rewritten, outgoingData);
}
