#pragma once
// The execution-count window's list, with a message or a progress bar while it is empty.
#include "DisplayWindow.h"

class ExecutionCountWindow : public DisplayWindow
{
    Q_OBJECT

public:
    explicit ExecutionCountWindow(QWidget *parent) : DisplayWindow(parent, "ExecutionCountWindow") {}

    void showMessage(const QString &text) override;
    void showProgress(const QString &text, float progress);
};
