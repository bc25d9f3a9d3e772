#pragma once
// A main window for web views, with pages written to a throw-away folder and a wait for a view's
// page to finish loading.
#include "WebPageActions.h"

#include <mainwindow/tests/window/MainWindowFixture.h>

#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>

class WebPageTest : public MainWindowTest
{
protected:
    QTemporaryDir pages;

    QUrl page(const char *name, const QByteArray &html)
    {
        return QUrl::fromLocalFile(writeTestFile(pages, name, html));
    }

    static bool loadAndWait(QWebView *view, const std::function<void()> &load) { return ::loadAndWait(view, load); }
    static bool loadAndWait(QWebView *view, const QUrl &url)
    {
        return ::loadAndWait(view, [&] { view->load(url); });
    }
    // Waits until the page's title is the text, as its scripts set it.
    static bool titleBecomes(QWebView *view, const QString &title)
    {
        for (int tries = 0; tries < 500 && view->title() != title; ++tries)
            QTest::qWait(10);
        return view->title() == title;
    }
};
