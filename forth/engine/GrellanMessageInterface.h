#pragma once
// Where the Forth engine's output goes; the console implements it.
#include <QString>

class GrellanMessageInterface
{
public:
    virtual ~GrellanMessageInterface() = default;
    // Appends the text to the output unchanged.
    virtual void write(const QString &text) = 0;
};
