/*
 * Serves bytes held in memory as a finished reply: setContent() stores them, opens the device and
 * queues the signals, and reads then reach readData(), which moves position forward.
 */
#include "StaticContentNetworkReply.h"

#include <QTimer>

#include <cstring>

StaticContentNetworkReply::StaticContentNetworkReply(QObject *parent) : QNetworkReply(parent) {}

void StaticContentNetworkReply::setContent(const QByteArray &bytes, const QString &contentType)
{
    content = bytes;
    position = 0;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    setHeader(QNetworkRequest::ContentLengthHeader, content.size());
    QTimer::singleShot(0, this, &QNetworkReply::readyRead);
    // Both signals wait for the event loop because a caller can connect only once it holds the
    // reply; emitted here, they would be gone before that.
    QTimer::singleShot(0, this, [this] {
        setFinished(true);
        emit finished();
    });
}

void StaticContentNetworkReply::setHtml(const QString &text)
{
    setContent(text.toUtf8(), QStringLiteral("text/html"));
}

qint64 StaticContentNetworkReply::bytesAvailable() const
{
    // A reader that peeked (the web view sniffing the type of an "http" page) left those bytes
    // in the device's own buffer.
    return content.size() - position + QNetworkReply::bytesAvailable();
}

qint64 StaticContentNetworkReply::readData(char *data, qint64 maxSize)
{
    // The end of the content is -1 and not 0, since 0 from a sequential device means that nothing
    // has arrived yet.
    if (position >= content.size())
        return -1;
    const qint64 n = qMin(maxSize, content.size() - position);
    std::memcpy(data, content.constData() + position, size_t(n));
    position += n;
    return n;
}
