#pragma once
// A matcher for a callable that throws HException with exactly the given text.
#include "HException.h"

#include <gmock/gmock.h>

#include <string>

inline auto failsWith(const std::string &text)
{
    return testing::Throws<HException>(testing::Field(&HException::message, text));
}
