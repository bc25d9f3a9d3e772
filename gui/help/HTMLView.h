#pragma once
// The help view's page: renders a help page and hands every link the user follows, its context
// menu and the mouse's back and forward buttons on instead of acting on them itself.
#include <QTextBrowser>

class HTMLView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HTMLView(QWidget *parent = nullptr);

    // The address that relative links resolve against.
    void setBaseAddress(const QString &address) { base = address; }

public slots:
    // Hands the link on as text: a local page as its path with the anchor, any other as its address.
    void urlLinkClicked(const QUrl &link);

signals:
    void linkClicked(const QString &address);
    void linkHighlighted(const QString &address);
    void contextMenuRequested(const QPoint &position);
    // Ctrl with the wheel or a zoom key asks for the next larger (1) or smaller (-1) text size.
    void textSizeStepRequested(int step);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The mouse's extra back and forward buttons step through the browser's history (the main
    // window's "Browser.Back" and "Browser.Forward", when they are enabled), and nothing else.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString resolved(const QUrl &link) const;

    QString base;
};
