#pragma once
// The environment options dialog of the target IDE's main window; it asks for nothing more than
// the plain one, so pages added for targets have a dialog class of their own to go into.
#include "EnvironmentOptionsDialog.h"

class HalvaneEnvironmentOptionsDialog : public EnvironmentOptionsDialog
{
public:
    explicit HalvaneEnvironmentOptionsDialog(QWidget *parent) : EnvironmentOptionsDialog(parent) {}
};
