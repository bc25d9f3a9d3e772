#include "ProgressInterface.h"

namespace {

ProgressInterface *current = nullptr;

} // namespace

void setCurrentProgress(ProgressInterface *display)
{
    current = display;
}

void startProgress(const char *label, uint32_t total)
{
    if (current)
        current->begin(label, total);
}

void updateProgress(uint32_t value)
{
    if (current)
        current->setProgress(value);
}
