#pragma once
// The installer's progress as a 320-pixel bar in a small window, with the phase and its percentage
// in the window's title. The window hides when a phase reaches its total.
#include "MyWindow.h"
#include "ProgressInterface.h"

class ProgressWindow : public MyWindow, public ProgressInterface
{
public:
    explicit ProgressWindow(const char *title);

    void draw(GC gc) override;
    void begin(const char *label, uint32_t total) override;
    void setProgress(uint32_t value) override;

    void show();
    void hide();
    // Handles what has arrived; never waits.
    void processEvents();
    void fillBar(GC gc);

private:
    uint32_t scaledTotal = 0;
    uint32_t divisor = 0;
    uint32_t scaledCurrent = 0;
    const char *label = "";
};
