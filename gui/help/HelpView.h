#pragma once
// The help browser's page view: shows installed help pages and generated pages, and hands every
// link the user follows to its owner instead of following it itself.
#include <QTextBrowser>

class HelpView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpView(QWidget *parent = nullptr);

    // Generated HTML; relative links resolve against the base address.
    void setHtml(const QString &html, const QString &title, const QString &baseAddress);
    // A page by its address; "file://" is put in front unless it is there (any case).
    void showUrl(const QString &address, const QString &title);
    // The address of the page shown: the base of generated HTML, else the page's own address.
    QString pageAddress() const { return page; }
    // The title given with the page, else the page's own.
    QString pageTitle() const;
    // 0 smallest to 4 largest; the view follows "Environment/Browser/Text Size" by itself.
    void applyTextSize(int size);
    int textSize() const { return sizeStep; }

signals:
    void linkClicked(const QString &address);
    void highlighted(const QString &address);
    void contextMenuRequested(const QPoint &position);
    void message(const QString &text);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString resolved(const QUrl &link) const;
    void settingChanged(const QString &key);

    QString page;
    QString title;
    int sizeStep = 2;
    qreal basePointSize = 0;
};
