#pragma once
// The field of the keyboard page that captures the keys pressed in it as a key sequence: a chord
// starts with a function key or a key with Ctrl, Alt or Shift; Backspace drops the last key and
// Escape clears it. Typing never inserts characters.
#include <QLineEdit>

class KeySequenceEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit KeySequenceEdit(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
