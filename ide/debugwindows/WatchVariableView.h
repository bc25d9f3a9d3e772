#pragma once
// The view of the watch and autos windows: each top-level row evaluates its own expression in its
// own source scope.
#include "VariableView.h"

class WatchVariableView : public VariableView
{
    Q_OBJECT

public:
    explicit WatchVariableView(QWidget *parent) : VariableView(parent, true) {}
    void rebuild(ElfDwarfFrame *frame) override;
};
