#pragma once
// While the main window's display is off (a solution loading or closing), a modal dialog shown over
// it lets the window paint again: with updates off behind the dialog it would show blank.
#include <QObject>

class CorvelWindow;

class DialogPaintWatcher : public QObject
{
public:
    explicit DialogPaintWatcher(CorvelWindow *window);

    // Watches the application's dialogs while the display is off.
    void displayChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CorvelWindow *window;
    int openDialogs = 0;
};
