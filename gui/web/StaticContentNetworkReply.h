#pragma once
// A network reply whose content is a text held in memory: the IDE's built-in pages reach the web
// views without touching the network or the disk.
#include <QNetworkReply>

class StaticContentNetworkReply : public QNetworkReply
{
public:
    explicit StaticContentNetworkReply(QObject *parent = nullptr);

    // The receiver sees readyRead() and then finished() from the event loop, after it connected.
    void setContent(const QByteArray &bytes, const QString &contentType);
    // The text's UTF-8 bytes as "text/html".
    void setHtml(const QString &text);
    // The request it answers, so the web view sees the page under the address it asked for.
    using QNetworkReply::setOperation;
    using QNetworkReply::setRequest;
    using QNetworkReply::setUrl;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    void abort() override {}

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    QByteArray content;
    qint64 position = 0;
};
