#pragma once
// Shows a second pop-up beside an open menu, as a tool window, so the menu keeps its keyboard and mouse
// grab: the menu hands on the mouse events that land on the side pop-up, and a command chosen there
// closes the menu as one chosen in the menu would.
#include <QObject>
#include <QPointer>

class QMenu;
class QMouseEvent;
class QWidget;

class MenuSidePopup : public QObject
{
    Q_OBJECT

public:
    // The side pop-up shows whenever the menu does; both belong to the menu.
    MenuSidePopup(QMenu *menu, QMenu *side);

    QMenu *sidePopup() const { return side; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    bool forward(QMouseEvent *event);

    QMenu *menu;
    QMenu *side;
    // The widget a press in the side pop-up went to, which gets the moves and the release that follow.
    QPointer<QWidget> pressed;
};
