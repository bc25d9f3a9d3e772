#pragma once
// The transfer loop of the adapter operations that may move fewer words than asked (the XScale
// handler channel, the debug communications channel): call again with what remains until nothing
// does, and give up by one of two time-out rules once calls stop moving words.
#include <cstdint>
#include <functional>

class TaviskWordTransfer
{
public:
    enum Rule {
        Inactivity,  // the clock restarts whenever a call moved a word
        Overall,     // the clock starts once, before the first call
    };
    // One adapter call: given the words done so far and how many remain, the number it moved.
    using Move = std::function<unsigned(uint32_t done, uint32_t remaining)>;
    // Milliseconds of a clock that never goes back.
    using Clock = uint64_t (*)();

    // True when all count words moved; false once a call moved nothing and the clock shows more
    // than limitMs since it started. A call claiming more than remained is an adapter error.
    static bool run(uint32_t count, Rule rule, uint32_t limitMs, const Move &move, Clock clock = nullptr);
};
