#pragma once
// The installer's progress without X: one 79-column line of stars and dots with the percentage,
// rewritten in place and blanked when the phase reaches its total.
#include "ProgressInterface.h"

#include <cstdio>

class TextProgressWindow : public ProgressInterface
{
public:
    // Standard output unless the caller names another stream.
    explicit TextProgressWindow(FILE *stream = stdout) : stream(stream) {}

    void begin(const char *label, uint32_t total) override;
    void setProgress(uint32_t value) override;
    void drawBar(uint32_t value);
    void clearLine();

private:
    uint32_t total = 0;
    const char *label = "";
    int32_t barWidth = 0;
    FILE *stream;
};
