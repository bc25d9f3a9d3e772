#pragma once
// The registers window's tree of registers, which it copies as text.
#include "DisplayWindow.h"

class RegistersWindow : public DisplayWindow
{
    Q_OBJECT

public:
    explicit RegistersWindow(QWidget *parent) : DisplayWindow(parent, "RegistersWindow") {}

public slots:
    void copyToClipboard();
};
