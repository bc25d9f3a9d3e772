#pragma once
// The debugger windows' adapters over the ARM debugger of the main window's session: one adapter
// per debugger, kept while the session lasts, so rows that ask it later find the same one.
#include <memory>

class ARMDebugger;
class QWidget;

// The ARM debugger of the session of the main window that holds the window; null without one.
ARMDebugger *sessionARMDebugger(QWidget *window);

template <class Adapter>
Adapter *sessionAdapter(std::unique_ptr<Adapter> &held, ARMDebugger *debugger)
{
    if (!debugger)
        held.reset();
    else if (!held || held->debugger != debugger)
        held = std::make_unique<Adapter>(debugger);
    return held.get();
}
