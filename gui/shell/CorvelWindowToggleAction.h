#pragma once
// The command that shows or hides one of the main window's own windows; its creator connects it.
#include <gui/actions/CorvelAction.h>

class CorvelWindowToggleAction : public CorvelAction
{
public:
    CorvelWindowToggleAction(QObject *parent, const char *name) : CorvelAction(parent, name, false) {}
};
