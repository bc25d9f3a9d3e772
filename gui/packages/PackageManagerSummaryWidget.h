#pragma once
// A page of the package manager that lists what will be or was done: a heading, the lists, a footer.
#include <QWidget>

class QLabel;
class QTextBrowser;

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

private:
    QLabel *headingLabel;
    QTextBrowser *view;
    QString shownHtml;
    QLabel *footerLabel;
};
