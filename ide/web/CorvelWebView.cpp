#include "CorvelWebView.h"

#include <gui/web/CorvelWebPage.h>
#include <mainwindow/CorvelWindow.h>
#include <scripthost/JavaScriptCorvelObject.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWebFrame>

CorvelWebView::CorvelWebView(QWidget *parent) : QWebView(parent)
{
    auto *page = new CorvelWebPage(this);
    setPage(page);
    connect(page->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &CorvelWebView::javaScriptWindowObjectCleared);
    connect(page, &QWebPage::linkHovered, this, &CorvelWebView::linkHovered);
    const QScreen *screen = QGuiApplication::primaryScreen();
    baseZoom = (screen ? screen->logicalDotsPerInchX() : 96.0) / 96.0;
    setZoomFactor(baseZoom);
}

CorvelWebView::~CorvelWebView()
{
    // No script of the page may run on into a half-destroyed view.
    setHtml(QString(), QUrl());
    delete script;
}

CorvelWebPage *CorvelWebView::corvelPage() const
{
    return static_cast<CorvelWebPage *>(page());
}

void CorvelWebView::addToJavaScriptWindowObject(const QString &name, QObject *object)
{
    page()->mainFrame()->addToJavaScriptWindowObject(name, object);
}

void CorvelWebView::setErrorPageUrl(const QUrl &url)
{
    corvelPage()->setErrorPageUrl(url);
}

void CorvelWebView::setErrorPageHtml(const QString &html)
{
    corvelPage()->setErrorPageHtml(html);
}

bool CorvelWebView::isIdePage(const QUrl &url)
{
    QString text;
    return url.scheme().isEmpty() || url.scheme() == QLatin1String("file")
           || CorvelNetworkAccessManager::staticContent(url, &text);
}

void CorvelWebView::javaScriptWindowObjectCleared()
{
    delete script;
    script = corvelWindow ? qobject_cast<JavaScriptCorvelObject *>(corvelWindow->createJavaScriptCorvelObject(this))
                          : nullptr;
    if (!script)
        return;
    emit javaScriptCorvelObjectCreated(script);
    // A page from elsewhere (an "http" site) never reaches the IDE through the object.
    if (isIdePage(page()->mainFrame()->url()))
        addToJavaScriptWindowObject(QStringLiteral("corvel"), script);
}

void CorvelWebView::linkHovered(const QString &link, const QString &, const QString &)
{
    if (!link.isEmpty() && corvelWindow)
        corvelWindow->showMessage(link);
}
