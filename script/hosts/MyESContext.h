#pragma once
// The context that nested script runs of the script system share: it may let the GUI process its
// events before every instruction and ends the script once a stop has been requested.
#include <script/ESContext.h>

class ScriptSystem;

class MyESContext : public ESContext
{
public:
    MyESContext(bool processEvents, const ScriptSystem *system);

    bool poll() override;
    bool processesEvents() const { return processEvents; }

private:
    const bool processEvents;
    const ScriptSystem *system;
};
