#pragma once
// The IDE's script system as far as stopping and closing go: a stop asked for from outside the
// running script, which the script's polls read, and the count of scripts running now, during
// which the main window keeps its solution open.
class CorvelScriptSystem
{
public:
    virtual ~CorvelScriptSystem() = default;

    void requestStop() { stop = true; }
    // False until a stop has been requested.
    virtual bool stopRequested() const { return stop; }
    bool isRunning() const { return runningScripts > 0; }

    int runningScripts = 0;

private:
    bool stop = false;
};
