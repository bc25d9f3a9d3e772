#pragma once
// A slider between a minus and a plus button that step it and repeat while held.
#include <gui/frames/WidgetStrip.h>

class QAbstractButton;
class QAbstractSlider;
class QSlider;
class QToolButton;

class CorvelSlider : public WidgetStrip
{
    Q_OBJECT
public:
    CorvelSlider(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    QAbstractButton *incrementButton() const;
    QAbstractButton *decrementButton() const;
    QAbstractSlider *slider() const;

public slots:
    void increaseClicked();
    void decreaseClicked();

private:
    QToolButton *increment;
    QToolButton *decrement;
    QSlider *bar;
};
