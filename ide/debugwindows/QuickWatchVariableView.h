#pragma once
// The value tree of the quick-watch dialog: one expression, evaluated in the scope of the editor
// position that opened the dialog.
#include "WatchVariableView.h"

class QuickWatchVariableView : public WatchVariableView
{
public:
    explicit QuickWatchVariableView(QWidget *parent) : WatchVariableView(parent) {}
    ~QuickWatchVariableView() override = default;

    QString expression;
    QString contextFileName;
    Path contextPath;
    int contextLine = 0;
};
