// A C++ part of the example: a class whose constructor the start-up code runs before main.
#include "format.h"

namespace {
class Counter
{
public:
    Counter() : count(3) {}
    unsigned next() { return ++count; }

private:
    unsigned count;
};

Counter counter;
}

extern "C" unsigned next_count(void)
{
    return counter.next();
}
