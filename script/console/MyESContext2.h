#pragma once
// The interpreter context of the script console: while a typed line runs it lets the GUI process
// its events every eleventh poll, and stops the line when the console clears its keep-running flag.
#include <script/ESContext.h>

class MyESContext2 : public ESContext
{
public:
    bool poll() override;

    void setKeepRunning(bool on) { keepRunning = on; }
    bool isKeepRunning() const { return keepRunning; }
    int callCount() const { return calls; }

private:
    // Runs on from one console line to the next; only a new context starts at 0.
    int calls = 0;
    bool keepRunning = false;
};
