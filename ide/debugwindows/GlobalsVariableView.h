#pragma once
// The globals window's view: the global variables visible from a frame.
#include "VariableView.h"

class GlobalsVariableView : public VariableView
{
    Q_OBJECT

public:
    explicit GlobalsVariableView(QWidget *parent) : VariableView(parent, false) {}
    void rebuild(ElfDwarfFrame *frame) override;
};
