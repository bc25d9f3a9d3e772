#pragma once
// The locals window: the local variables of the selected call frame.
#include "VariableWindow.h"

class LocalsWindow : public VariableWindow
{
    Q_OBJECT

public:
    LocalsWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent, const char *objectName,
                 Qt::WindowFlags flags = {});

public slots:
    void reset() override;
    // Register variables come and go with "Locals Display Registers".
    void settingChanged(const QString &key);

protected:
    void updateDisplay() override;
};
