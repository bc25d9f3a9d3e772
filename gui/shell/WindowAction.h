#pragma once
// Carries out a window command: asks the main window (its parent) to show, hide, focus or toggle
// the window it stands for. The window must outlive the action.
#include <gui/q3/Q3Action.h>

class WindowAction : public Q3Action
{
    Q_OBJECT

public:
    WindowAction(QObject *parent, QWidget *window, const char *name = nullptr);

public slots:
    void show();
    void focus();
    void hide();
    void toggle();
    void toggle(bool on);

private:
    void ask(const char *slot);

    QWidget *window;
};
