#pragma once
// The call stack window's list: the stack's frames, or a message when there are none.
#include "DisplayWindow.h"

class CallsWindow : public DisplayWindow
{
    Q_OBJECT

public:
    explicit CallsWindow(QWidget *parent) : DisplayWindow(parent, "CallsWindow") {}

    void showMessage(const QString &text) override;
};
