#pragma once
// Where the Forth engine's output, errors and warnings go; the console implements it.
#include "ForthLocation.h"

#include <QString>

class GrellanMessageInterface
{
public:
    virtual ~GrellanMessageInterface() = default;
    // Appends the text to the output unchanged.
    virtual void write(const QString &text) = 0;
    // Appends the text and ends the line; the interpreter reports errors through it.
    virtual void writeLine(const QString &text) = 0;
    // A message about a place in the source, such as a redefinition.
    virtual void warning(const ForthLocation &location, const QString &text) = 0;
};
