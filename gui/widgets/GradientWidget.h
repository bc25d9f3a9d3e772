#pragma once
// A strip that only paints a fill style, as the band behind disclosure panels.
#include <gui/paint/FillStyle.h>

#include <QWidget>

class GradientWidget : public QWidget
{
public:
    explicit GradientWidget(QWidget *parent) : QWidget(parent) {}

    void setFillStyle(const FillStyle &style)
    {
        fill = style;
        update();
    }
    const FillStyle &fillStyle() const { return fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FillStyle fill;
};
