#pragma once
// The heading button of one member of a window group: a press activates the member and then goes
// on to the group, which may start dragging it; the group alone sets the checked state.
#include <gui/buttons/CorvelToolButton.h>

class WindowGroupButton : public CorvelToolButton
{
    Q_OBJECT
public:
    WindowGroupButton(QWidget *widget, QWidget *parent, const char *name);
    ~WindowGroupButton() override;

    QWidget *widget() const { return member; }

protected:
    bool event(QEvent *e) override;

private:
    QWidget *member;
};
