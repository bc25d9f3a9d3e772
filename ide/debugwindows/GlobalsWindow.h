#pragma once
// The globals window: the global variables visible from the selected call frame.
#include "VariableWindow.h"

class GlobalsWindow : public VariableWindow
{
    Q_OBJECT

public:
    GlobalsWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent, const char *objectName,
                  Qt::WindowFlags flags = {});

public slots:
    void reset() override;

protected:
    void updateDisplay() override;
};
