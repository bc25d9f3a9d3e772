#pragma once
// The style's own tool-bar separator, inside strips.
#include <QWidget>

class QStyleOption;

class WidgetStripSeparator : public QWidget
{
public:
    WidgetStripSeparator(QWidget *parent, const char *name);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStyleOption option() const;
};
