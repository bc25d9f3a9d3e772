#pragma once
// One page of a printable drawn in miniature, with a scroll bar whose value is the page shown.
#include "PrintContext.h"

#include <QWidget>

class QScrollBar;

class PreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget *parent);

    // Copies the whole context; its painter is the one the page is drawn with.
    void init(const PrintContext &context);
    const PrintContext &context() const { return printContext; }
    QScrollBar *scrollBar() const { return bar; }
    // The page's outer rectangle (outline and shadow) in widget coordinates.
    QRect pageRect() const;

    QSize sizeHint() const override { return QSize(500, 580); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QScrollBar *bar;
    PrintContext printContext;
};
