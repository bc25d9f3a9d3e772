#include "CorvelWindow.h"

#include "OptionalSlots.h"

#include <documents/Edit.h>

void CorvelWindow::setDisplayEnabled(bool on)
{
    if (on == displayUpdatesEnabled)
        return;
    displayUpdatesEnabled = on;
    setUpdatesEnabled(on);
    if (!on)
        return;
    // Enabling the display runs the one update the suspended focus changes did not.
    editorFocused(currentEdit(false));
    invokeWhenPresent(this, "updateGUI");
}
