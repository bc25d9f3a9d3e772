#pragma once
// The locals window's view: the local variables of a frame.
#include "VariableView.h"

class LocalsVariableView : public VariableView
{
    Q_OBJECT

public:
    explicit LocalsVariableView(QWidget *parent) : VariableView(parent, false) {}
    void rebuild(ElfDwarfFrame *frame) override;
};
