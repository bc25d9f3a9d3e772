#pragma once
// The strip above the calculator pad's console: the mode and width badges and as many stack cells
// as fit, the top of the stack on the bottom line. It paints a copy of the pad's state.
#include "CalcpadState.h"

#include <QWidget>

class CalcpadDisplay : public QWidget
{
public:
    explicit CalcpadDisplay(QWidget *parent = nullptr);
    ~CalcpadDisplay() override;

    void setState(const CalcpadState &state) { shown = state; }
    const CalcpadState &state() const { return shown; }
    // A cell as the mode and width read it: a float with 7 or a double with 13 significant digits
    // in floating mode, else the unsigned integer in the mode's base, lower-case digits.
    static QString formatCell(quint64 cell, int mode, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CalcpadState shown;
};
