#pragma once
// The miniature page of the page set-up dialog: the paper in its orientation, a shadow, and the
// margins as a dotted rectangle. In a namespace of its own: the printing library has a class of
// the dialog's name, and the two must never meet at link time.
#include "PageLayoutInterface.h"

#include <QWidget>

namespace Corvel {

class QPagePreviewWidget : public QWidget, public PageLayoutInterface
{
    Q_OBJECT
public:
    explicit QPagePreviewWidget(QWidget *parent);

    // The page and margin rectangles as painted, in widget coordinates; the margin one is null
    // when the margins leave no room.
    QRect pageRect() const;
    QRect marginRect() const;
    int leftMargin() const { return left; }
    int orientation() const { return orient; }
    int pageSize() const { return size; }

public slots:
    void setLeftMargin(int mm) override;
    void setRightMargin(int mm) override;
    void setTopMargin(int mm) override;
    void setBottomMargin(int mm) override;
    void setOrientation(QPrinter::Orientation orientation) override;
    void setPageSize(QPrinter::PageSize pageSize) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The paper in points, in its orientation.
    QSize paper() const;

    int left = 15, right = 15, top = 15, bottom = 15;
    int orient = 0;
    int size = 0;
};

} // namespace Corvel
