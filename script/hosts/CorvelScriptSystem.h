#pragma once
// The IDE's script system as far as stopping goes: a stop asked for from outside the running
// script, which the script's polls read.
class CorvelScriptSystem
{
public:
    virtual ~CorvelScriptSystem() = default;

    void requestStop() { stop = true; }
    // False until a stop has been requested.
    virtual bool stopRequested() const { return stop; }

private:
    bool stop = false;
};
