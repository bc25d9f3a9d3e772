#pragma once
// The text of the HException an action throws, or "no exception".
#include "base/core/HException.h"

#include <functional>
#include <string>

inline std::string failure(const std::function<void()> &action)
{
    try {
        action();
    } catch (const HException &e) {
        return e.message;
    }
    return "no exception";
}
