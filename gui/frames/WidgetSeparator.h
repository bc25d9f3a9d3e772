#pragma once
// Thin separator lines: a fixed-thickness light grey one, and the 3-pixel one of menus and panels
// in the palette's Mid colour. Orientation 1 is a horizontal line, any other value a vertical one.
#include <QColor>
#include <QWidget>

class WidgetSeparator : public QWidget
{
public:
    WidgetSeparator(QWidget *parent, int orientation);
    WidgetSeparator(int thickness, QWidget *parent, int orientation);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int orientation;
    int thickness;
};

class CorvelMenuSeparator : public QWidget
{
public:
    CorvelMenuSeparator(QWidget *parent, int orientation);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int orientation;
};

// An empty 3-pixel spacer that ends tool bars.
class ToolBarDecoration : public QWidget
{
public:
    explicit ToolBarDecoration(QWidget *parent) : QWidget(parent) { setFixedWidth(3); }
};

// The line both separators draw over the base colour.
void paintSeparatorLine(QWidget *widget, bool horizontal, const QColor &pen);
