#pragma once
// The page of the IDE's web views: its requests go through the IDE's network access (in-memory
// pages, rewrites), a failed load can show a custom error document, "https" links open in the
// desktop's browser, links that run IDE commands are followed only from the suite's own pages, and
// script console messages reach the log.
#include "CorvelNetworkAccessManager.h"

#include <QUrl>
#include <QWebPage>

class CorvelWebPage : public QWebPage
{
public:
    explicit CorvelWebPage(QObject *parent = nullptr);

    // A local file shown instead of the engine's error page; takes precedence over the HTML.
    void setErrorPageUrl(const QUrl &url) { errorUrl = url; }
    void setErrorPageHtml(const QString &html) { errorHtml = html; }

    bool extension(Extension extension, const ExtensionOption *option, ExtensionReturn *output) override;
    bool supportsExtension(Extension extension) const override;

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
    void javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID) override;

private:
    CorvelNetworkAccessManager network;
    QUrl errorUrl;
    QString errorHtml;
};
