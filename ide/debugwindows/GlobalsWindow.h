#pragma once
// The globals window: the global variables visible from the selected call frame.
#include "VariableWindow.h"

class GlobalsWindow : public VariableWindow
{
    Q_OBJECT

public:
    explicit GlobalsWindow(QWidget *parent);

public slots:
    void reset() override;

protected:
    void updateDisplay() override;
};
