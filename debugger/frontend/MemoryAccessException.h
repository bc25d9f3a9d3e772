#pragma once
// How a debugger reports memory it was asked to read that is secured or cannot be read at all:
// the memory views catch it and say so; any other failure goes on to their callers.
#include "HException.h"

class MemoryAccessException : public HException
{
public:
    using HException::HException;
};
