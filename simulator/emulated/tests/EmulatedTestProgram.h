#pragma once
// The program the emulated cores' tests debug: a loop calling a function (a breakpoint's place),
// adding to one variable and setting another once in its sixth turn (a watchpoint's), with a
// word to ITM port 0 each turn; and the addresses of its symbols.
#include "TargetProgram.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace EmulatedTestProgram {

inline const char *loop()
{
    return R"(
volatile unsigned counter, watched;
__attribute__((noinline)) unsigned mix(unsigned a, unsigned b) { return (a * 33u) ^ (b + 7u); }
int main(void)
{
    unsigned x = 1;
    for (unsigned i = 0;; ++i) {
        x = mix(x, i);
        counter += x;
        if (i == 5)
            watched = x;
        *(volatile unsigned *)0xE0000000 = i;
    }
}
)";
}

// The value the loop stores in watched.
inline uint32_t watchedValue()
{
    uint32_t x = 1;
    for (uint32_t i = 0; i <= 5; ++i)
        x = (x * 33u) ^ (i + 7u);
    return x;
}

inline uint32_t symbol(const TargetProgram::Built &built, const std::string &name)
{
    std::istringstream lines(TargetProgram::run("arm-none-eabi-nm " + built.elf));
    std::string address, kind, found;
    while (lines >> address >> kind >> found)
        if (found == name)
            return uint32_t(std::stoul(address, nullptr, 16));
    throw std::runtime_error("no symbol " + name);
}

} // namespace EmulatedTestProgram
