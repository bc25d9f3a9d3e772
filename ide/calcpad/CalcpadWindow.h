#pragma once
// The calculator pad: a reverse-Polish calculator for programmers. Typed words push numbers onto
// a stack of 64-bit cells or operate on it; the cells read as integers or floats by mode and width.
#include "CalcpadState.h"

#include <gui/shell/CorvelDockWindow.h>

class CalcpadDisplay;
class ConsoleWidget;

class CalcpadWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    CalcpadWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                  const char *name, Qt::WindowFlags flags = {});
    ~CalcpadWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightTop"); }

    ConsoleWidget *consoleWidget() const { return console; }
    CalcpadDisplay *displayWidget() const { return display; }
    const CalcpadState &state() const { return calc; }

public slots:
    // One typed line: its words in order; a failing word undoes the whole line and ends it.
    void inputReady(const QString &line);
    // One word; throws HException with the message of a failure.
    void process(const QString &word);
    // The word in the sending object's "command" property.
    void buttonClicked();

private:
    bool processTableWord(const QString &word);
    void processNumber(const QString &word);
    void showState();

    void push(quint64 cell) { calc.stack.prepend(cell); }
    void pushFloat(float value);
    void pushDouble(double value);
    // Pushes the value as the width's floating type; other widths fail with the message.
    void pushReal(double value, const char *badWidth);
    quint64 pop();
    float popFloat();
    double popDouble();
    double popReal(const char *badWidth);
    // Words that work on floats in floating mode and on the raw cells otherwise.
    void binaryOperation(double (*real)(double, double), quint64 (*integer)(quint64, quint64));
    void unaryOperation(double (*real)(double), quint64 (*integer)(quint64));
    void requireFloatingMode();

    ConsoleWidget *console;
    CalcpadDisplay *display;
    CalcpadState calc;
};
