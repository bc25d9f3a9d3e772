#pragma once
// The help browser's page area: a header with the page's place in the help contents, the page
// itself and a find bar; every link the user follows goes to its owner instead of being followed.
#include <gui/shell/URLInterface.h>

#include <QUrl>
#include <QWebPage>
#include <QWidget>

class HelpFindWidget;
class HelpHeader;
class HTMLView;

class HelpView : public QWidget, public URLInterface
{
    Q_OBJECT

public:
    explicit HelpView(QWidget *parent = nullptr);
    ~HelpView() override;

    HelpFindWidget *findBar() const { return bar; }
    HelpHeader *header() const { return head; }
    HTMLView *htmlView() const { return html; }
    // The view tells no location of its own to the favourites.
    Bookmark historyBookmark() override { return Bookmark(); }
    // Generated HTML; relative links resolve against the base address. The header shows the title
    // (else the page's own) with the base's place in the contents; without a title it is hidden.
    void showHtml(const QString &html, const QString &title, const QString &baseAddress);
    // A page by its address; "file://" is put in front unless it is there (any case). The header
    // shows the title (else the page's own) and the page's place, for a page of the contents only.
    void showUrl(const QString &address, const QString &title);
    // The address of the page shown: the base of generated HTML, else the page's own address.
    QString pageAddress() const { return page; }
    // The title given with the page, else the page's own once it has arrived.
    QString pageTitle() const;
    // The text size last set, as given (a size outside 0 to 4 shows the base zoom).
    int textSize() const { return sizeStep; }
    // The text size scales the web view's base zoom (dots per inch over 96).
    double baseZoomFactor() const;
    double zoomFactor() const;
    // Takes "Environment/Browser/Text Size" and checks the main window's action of that size.
    void applyTextSize();

public slots:
    void find();
    // 0 smallest to 4 largest; the view follows "Environment/Browser/Text Size" by itself.
    void setHelpTextSize(int size);
    void settingChanged(const QString &key);
    void findString();
    void findNextString();
    void findPreviousString();

signals:
    void linkClicked(const QString &address);
    void highlighted(const QString &address);
    void contextMenuRequested(const QPoint &position);
    void message(const QString &text);

private:
    QWebPage::FindFlags caseFlag() const;
    // Pages load by themselves: the header follows when the page's own title arrives.
    void updateHeader();

    HelpHeader *head;
    HTMLView *html;
    HelpFindWidget *bar;

    QString page;
    QString title;
    // The page asked for by address; empty while generated HTML is shown.
    QUrl loading;
    // What the page is looked up by in the help contents.
    QString contentsAddress;
    int sizeStep = 2;
};
