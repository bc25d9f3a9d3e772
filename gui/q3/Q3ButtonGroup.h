#pragma once
// A titled group of buttons known by number, of which one at a time is selected, in the shape
// the suite's older dialogs were written against.
#include "Q3GroupBox.h"

class QAbstractButton;
class QButtonGroup;

class Q3ButtonGroup : public Q3GroupBox
{
    Q_OBJECT
public:
    explicit Q3ButtonGroup(const QString &title, QWidget *parent = nullptr, const char *name = nullptr);

    // A negative id numbers the button after the highest in use; the id given is returned.
    int insert(QAbstractButton *button, int id = -1);
    // The button leaves the group, not its parent.
    void remove(QAbstractButton *button);
    int count() const;
    // Exclusive (the default): checking a button unchecks the one checked before.
    void setExclusive(bool exclusive);
    bool isExclusive() const;
    // The checked button; null while none is.
    QAbstractButton *selected() const;
    QAbstractButton *find(int id) const;
    // -1 while no button is selected.
    int selectedId() const;
    void setButton(int id);

signals:
    void clicked(int id);

private:
    QButtonGroup *buttons;
};
