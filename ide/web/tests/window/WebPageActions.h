#pragma once
// What a test does with a web view as the user would: wait for a page, read it, click a link.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

#include <functional>

// Runs the load and waits until the view has finished the page it started.
inline bool loadAndWait(QWebView *view, const std::function<void()> &load)
{
    QSignalSpy loaded(view, &QWebView::loadFinished);
    load();
    return loaded.count() || loaded.wait(10000);
}

inline QString pageText(QWebView *view)
{
    return view->page()->mainFrame()->toPlainText();
}

// Clicks the middle of the first element that the CSS selector finds, scrolled into sight first.
inline bool clickElement(QWebView *view, const QString &selector)
{
    QWebFrame *frame = view->page()->mainFrame();
    QWebElement element = frame->findFirstElement(selector);
    if (element.isNull())
        return false;
    element.evaluateJavaScript(QStringLiteral("this.scrollIntoView(false)"));
    QApplication::processEvents();
    const QPoint at = element.geometry().center() - frame->scrollPosition();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    return true;
}

// Waits until the page shown holds the text, for pages that a command loads by itself.
inline bool textAppears(QWebView *view, const QString &text)
{
    for (int tries = 0; tries < 500 && !pageText(view).contains(text); ++tries)
        QTest::qWait(10);
    return pageText(view).contains(text);
}
