#pragma once
// The autos window: the variables near the stop, marked out of date whenever the debug state
// changes so that it reads them again when it is next updated.
#include "DisplayWindow.h"

class AutosWindow : public DisplayWindow
{
    Q_OBJECT

public:
    explicit AutosWindow(QWidget *parent) : DisplayWindow(parent, "AutosWindow", QStringLiteral("&Autos")) {}
};
