#pragma once
// A page of the package manager that lists what will be or was done: a heading, the lists, a footer.
#include <QWidget>

class HtmlBodyView;
class QLabel;

class PackageManagerSummaryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PackageManagerSummaryWidget(QWidget *parent);

    void setHeading(const QString &text);
    void setFooter(const QString &text);
    // An empty text hides the lists.
    void setHtml(const QString &text);
    QString heading() const;
    QString html() const;
    QString footer() const;
    HtmlBodyView *listView() const { return view; }

private:
    // The page is shown when its texts change: the wrapped labels take their new heights at once.
    void relayout();

    QLabel *headingLabel;
    HtmlBodyView *view;
    QString shownHtml;
    QLabel *footerLabel;
};
