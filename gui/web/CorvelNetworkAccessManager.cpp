#include "CorvelNetworkAccessManager.h"

#include "StaticContentNetworkReply.h"

#include <gui/application/UrlOverrides.h>
#include <gui/helpers/MainWindowHelpers.h>

#include <QNetworkRequest>

CorvelNetworkAccessManager::CorvelNetworkAccessManager(QObject *parent) : QNetworkAccessManager(parent) {}

void CorvelNetworkAccessManager::registerStaticContent(const QRegExp &pattern, const QString &text)
{
    ::registerStaticContent(pattern, text);
}

void CorvelNetworkAccessManager::registerUrlRewrite(const QRegExp &pattern, const QUrl &target)
{
    registerUrlRedirect(pattern, target);
}

bool CorvelNetworkAccessManager::staticContent(const QUrl &url, QString *text)
{
    return staticContentFor(url, text) || UrlOverrides::lookup(url.toString(), *text);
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
    const QUrl target = redirectedUrl(request.url());
    if (target == request.url())
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    QNetworkRequest rewritten(request);
    rewritten.setUrl(target);
    return QNetworkAccessManager::createRequest(operation, rewritten, outgoingData);
}
