#pragma once
// The compile-time control-flow stack: the entries that IF, BEGIN, DO and : leave for the words that
// close them.
#include <QtGlobal>

#include <array>

// One entry of the control stack; the compiling words derive their kinds from it.
class CSEntry
{
public:
    virtual ~CSEntry() = default;
};

class ControlStack
{
public:
    static constexpr int capacity = 100;

    void clear() { top = 0; }

    qint32 top = 0;
    std::array<CSEntry *, capacity> entries{};
};
