#pragma once
// The face of a company group in the package tree: the company's logo and, while the group is
// collapsed, a badge counting its packages that expands the group when clicked.
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QTreeWidgetItem;

class PackageManagerCompanyLogoWidget : public QWidget
{
public:
    PackageManagerCompanyLogoWidget(const QString &companyName, QTreeWidgetItem *row, QWidget *parent);

    const QPixmap &logo() const { return picture; }
    // Where the badge was last drawn; null while none is shown.
    QRect badgeRect() const { return badge; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTreeWidgetItem *row;
    QPixmap picture;
    QRect badge;
};
