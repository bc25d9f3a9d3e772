#pragma once
// The byte progress and per-section log lines that the section workers of the load flows share.
#include <QString>
#include <cstdint>
#include <vector>

class LoadFileSectionInterface;
class TargetInterface;
class TargetMemoryInterface;

class LoadFlowProgress
{
public:
    // The lines a worker writes: a skipped section by name and by addresses, then a worked one.
    struct Texts {
        const char *skipNamed;
        const char *skipUnnamed;
        const char *named;
        const char *unnamed;
    };

    LoadFlowProgress(TargetInterface &target, uint32_t total);

    // Starts the bar at 0 of total unless total is 0.
    void start(const char *caption);
    // Logs the section's line; true when the section is a no-load section, whose size then counts as done.
    bool announce(const LoadFileSectionInterface &section, const Texts &texts, bool noLoadTest);
    void advance(uint32_t bytes);
    // Shows the done count.
    void report();
    // Moves the bar to total when the done count is elsewhere.
    void finish();
    // Throws CorvelCancelException when the user asked to stop.
    void pollCancel();

    // The bytes at the offset of a section's data to compare with; a section without data
    // compares with the zeros that programming writes for it.
    const unsigned char *expected(const unsigned char *data, uint64_t offset, uint32_t count);

    // The differential paths apply when asked for, enabled by the user and offered by the memory.
    bool differentialApplies(TargetMemoryInterface *memory, bool differential);

    uint32_t done = 0;
    uint32_t total;

private:
    TargetInterface &target;
    std::vector<unsigned char> zeroBlock;
};
