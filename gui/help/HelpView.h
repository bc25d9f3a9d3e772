#pragma once
// The help browser's page view: shows installed help pages and generated pages under a header with
// the page's place in the help contents, and hands every link the user follows to its owner
// instead of following it itself.
#include <gui/shell/URLInterface.h>

#include <QTextBrowser>

class HelpFindWidget;
class HelpHeader;

class HelpView : public QTextBrowser, public URLInterface
{
    Q_OBJECT

public:
    // The page search's flags, with the web view's values.
    enum FindFlag { FindBackward = 1, FindCaseSensitively = 2, FindWrapsAroundDocument = 4, HighlightAllOccurrences = 8 };
    Q_DECLARE_FLAGS(FindFlags, FindFlag)

    explicit HelpView(QWidget *parent = nullptr);

    HelpFindWidget *findBar() const { return bar; }
    HelpHeader *header() const { return head; }
    // The view tells no location of its own to the favourites.
    Bookmark currentLocation() override { return Bookmark(); }
    // Marks every occurrence, or selects the next one from the cursor; an empty text clears the
    // marks, or the selection so that the next search starts where it began.
    bool findText(const QString &text, FindFlags flags);

    // Generated HTML; relative links resolve against the base address. The header shows the title
    // (else the page's own) with the base's place in the contents; without a title it is hidden.
    void showHtml(const QString &html, const QString &title, const QString &baseAddress);
    // A page by its address; "file://" is put in front unless it is there (any case). The header
    // shows the title (else the page's own) and the page's place, for a page of the contents only.
    void showUrl(const QString &address, const QString &title);
    // The address of the page shown: the base of generated HTML, else the page's own address.
    QString pageAddress() const { return page; }
    // The title given with the page, else the page's own.
    QString pageTitle() const;
    // The text size last set, as given (a size outside 0 to 4 shows the base zoom).
    int textSize() const { return sizeStep; }
    // A text browser's point sizes already follow the screen's resolution, so the base zoom (dots
    // per inch over 96) is in the base font; the text size scales that font.
    double baseZoomFactor() const { return baseZoom; }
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

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The mouse's extra back and forward buttons step through the browser's history (the main
    // window's "Browser.Back" and "Browser.Forward", when they are enabled), and nothing else.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Ctrl with the wheel or the zoom keys steps the text size setting, so every page keeps it.
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString resolved(const QUrl &link) const;
    FindFlags caseFlag() const;
    // The header over the page and the find bar under it, the page shortened by their heights.
    void layoutBars();
    void showHeader(bool shown);
    void stepTextSize(int step);

    HelpFindWidget *bar;
    HelpHeader *head;

    QString page;
    QString title;
    int sizeStep = 2;
    qreal basePointSize = 0;
    double baseZoom = 1.0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(HelpView::FindFlags)
