#pragma once
// The page object of the ARM IDE: page scripts also see every text the debug terminal receives.
#include "JavaScriptCorvelObject.h"

class DebugTerminalWidget;

class HalvaneJavaScriptCorvelObject : public JavaScriptCorvelObject
{
    Q_OBJECT

public:
    HalvaneJavaScriptCorvelObject(QObject *parent, QWidget *mainWindow, DebugTerminalWidget *terminal);
};
