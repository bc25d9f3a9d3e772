#pragma once
// The text codec dialog of the dialog family: the base's frames, button row and placement, with no
// members of its own, so destroying it is the base's work alone.
#include "CorvelDialog.h"

class TextCodecDialog : public CorvelDialog
{
    Q_OBJECT
public:
    using CorvelDialog::CorvelDialog;
};
