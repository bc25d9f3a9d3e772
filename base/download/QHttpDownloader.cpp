#include "QHttpDownloader.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <climits>

namespace {

bool statusAccepted(int status)
{
    return status == 200 || status == 206;
}

int clampToInt(qint64 value)
{
    return int(qBound<qint64>(0, value, INT_MAX));
}

} // namespace

QHttpDownloader::QHttpDownloader(const DownloaderOptions &options, QObject *parent)
    : Downloader(options, parent), network(new QNetworkAccessManager(this))
{
    if (proxyHost.isEmpty())
        network->setProxy(QNetworkProxy::NoProxy);
    else
        network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxyHost, quint16(proxyPort)));
}

QHttpDownloader::~QHttpDownloader()
{
    dropReply();
}

void QHttpDownloader::start(const QUrl &url, qint64 offset)
{
    dropReply();
    ++requestId;
    completed = false;
    receivedBytes = 0;
    lastError.clear();
    // The URL's scheme and port are honoured: an "https" address is never fetched in the clear.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        failLater(QStringLiteral("unsupported address %1: only http and https are downloaded").arg(url.toString()));
        return;
    }
    // A URL ending in a bare "?" asks for the path alone; the request line carries no empty query.
    QUrl target = url;
    if (target.hasQuery() && target.query(QUrl::FullyEncoded).isEmpty())
        target.setQuery(QString());
    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgentString());
    request.setRawHeader("Keep-Alive", "300");
    request.setRawHeader("Connection", "Keep-Alive");
    if (!caching) {
        request.setRawHeader("Cache-Control", "no-cache, no-store, must-revalidate");
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    }
    if (offset > 0)
        request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(offset) + '-');
    // Redirections are failures: the address asked for is the one downloaded.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    reply = network->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &QHttpDownloader::readData);
    connect(reply, &QNetworkReply::finished, this, &QHttpDownloader::readFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, &QHttpDownloader::forwardProgress);
}

void QHttpDownloader::abort()
{
    if (completed)
        return;
    if (lastError.isEmpty())
        lastError = QStringLiteral("download aborted");
    // Completes here and now, whatever state the reply is in.
    dropReply();
    finish(true);
}

QString QHttpDownloader::errorString() const
{
    return lastError;
}

bool QHttpDownloader::isCurrent(QObject *object) const
{
    return reply && object == reply;
}

int QHttpDownloader::httpStatus() const
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void QHttpDownloader::rejectStatus(int status)
{
    networkLogMessage(QStringLiteral("readData: abort (id = %1, status = %2)").arg(requestId).arg(status));
    const QString reason = QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    lastError = QStringLiteral("%1: the server answered %2 %3").arg(reply->url().toString()).arg(status).arg(reason).trimmed();
}

void QHttpDownloader::readData()
{
    networkLogMessage(QStringLiteral("readData: (id = %1)").arg(requestId));
    if (!isCurrent(sender()))
        return;
    const int status = httpStatus();
    networkLogMessage(QStringLiteral("readData: (statusCode = %1)").arg(status));
    if (!statusAccepted(status)) {
        rejectStatus(status);
        abort();
        return;
    }
    const QByteArray block = reply->readAll();
    receivedBytes += block.size();
    networkLogMessage(QStringLiteral("readData: read (id = %1, size = %2)").arg(requestId).arg(block.size()));
    emit dataReceived(block);
}

void QHttpDownloader::readFinished()
{
    if (!isCurrent(sender()))
        return;
    const int status = httpStatus();
    bool failed = true;
    if (status != 0 && !statusAccepted(status)) {
        rejectStatus(status);
    } else if (reply->error() != QNetworkReply::NoError) {
        if (lastError.isEmpty())
            lastError = reply->errorString();
    } else {
        failed = false;
        if (reply->bytesAvailable() > 0) {
            const QByteArray block = reply->readAll();
            receivedBytes += block.size();
            emit dataReceived(block);
            // A receiver may have aborted the transfer.
            if (completed)
                return;
        }
        // A connection closed part way can end without an error from the network layer; the
        // announced length tells a whole file from its beginning.
        bool announced = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (announced && receivedBytes < length) {
            failed = true;
            lastError = QStringLiteral("%1: the connection closed after %2 of %3 bytes")
                            .arg(reply->url().toString())
                            .arg(receivedBytes)
                            .arg(length);
        }
    }
    dropReply();
    finish(failed);
}

void QHttpDownloader::forwardProgress(qint64 done, qint64 total)
{
    if (isCurrent(sender()))
        emit downloadProgress(clampToInt(done), clampToInt(total));
}

void QHttpDownloader::dropReply()
{
    if (!reply)
        return;
    QNetworkReply *old = reply;
    reply = nullptr;
    old->disconnect(this);
    // Deleting a running reply stops its transfer; aborting it first can race with an error
    // the network thread has already posted to it.
    old->deleteLater();
}

void QHttpDownloader::finish(bool failed)
{
    if (completed)
        return;
    completed = true;
    emit downloadComplete(failed);
}

void QHttpDownloader::failLater(const QString &error)
{
    lastError = error;
    const int id = requestId;
    // From the event loop, as every other completion arrives.
    QTimer::singleShot(0, this, [this, id] {
        if (id == requestId)
            finish(true);
    });
}
