#pragma once
// The help view's page: renders a help page and hands every link the user follows, its context
// menu and the mouse's back and forward buttons on instead of acting on them itself.
#include "CorvelWebView.h"

#include <gui/find/FindInterface.h>

class HTMLView : public CorvelWebView, public FindInterface
{
    Q_OBJECT

public:
    explicit HTMLView(QWidget *parent = nullptr);

    // The page grows to what it is given, from a small size, so that a narrow dock still holds it
    // (the web view's own hint of 800 by 600 would be its least size).
    QSize sizeHint() const override { return QSize(100, 100); }
    // The page has its own find bar: the IDE's find commands leave it alone.
    FindTarget *findTarget() override { return nullptr; }

public slots:
    // Hands the link on as text: a local page as its path with the anchor, any other as its address.
    void urlLinkClicked(const QUrl &link);

signals:
    void linkClicked(const QString &address);
    // The link under the pointer, or a null text when the pointer left it.
    void linkHighlighted(const QString &address);
    void contextMenuRequested(const QPoint &position);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The mouse's extra back and forward buttons step through the browser's history (the main
    // window's "Browser.Back" and "Browser.Forward", when they are enabled), and nothing else.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
