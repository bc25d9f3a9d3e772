#pragma once
// How far the installer has got: a phase with a label and a total, then its current value.
#include <cstdint>

class ProgressInterface
{
public:
    // The label is kept, not copied: it must stay valid for the phase.
    virtual void begin(const char *label, uint32_t total) = 0;
    virtual void setProgress(uint32_t value) = 0;

protected:
    ~ProgressInterface() = default;
};

// The display of the installer's run, or none in quiet mode; both calls then do nothing.
void setCurrentProgress(ProgressInterface *display);
void startProgress(const char *label, uint32_t total);
void updateProgress(uint32_t value);
