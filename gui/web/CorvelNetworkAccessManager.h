#pragma once
// The network access of the IDE's web views: a URL with a registered in-memory page is answered
// from memory, and a URL with a registered rewrite is fetched from its target instead.
#include <QNetworkAccessManager>

class QRegExp;

class CorvelNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit CorvelNetworkAccessManager(QObject *parent = nullptr);

    // Both tables are read in registration order; the first whole match wins.
    static void registerStaticContent(const QRegExp &pattern, const QString &text);
    static void registerUrlRedirect(const QRegExp &pattern, const QUrl &target);
    // The in-memory page of the URL: the text of the first entry that matches it.
    static bool staticContent(const QUrl &url, QString *text);
    // The target of the first rewrite that matches, else the URL itself.
    static QUrl rewrittenUrl(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;
};
