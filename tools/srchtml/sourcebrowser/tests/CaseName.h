#pragma once
// A short, stable name for a case of a parameterised test, from its text: letters and digits, other
// runs as one underscore, so the discovered test names do not change from run to run.
#include <ostream>
#include <string>

inline std::string caseName(const char *text)
{
    std::string name;
    for (const char *c = text; *c && name.size() < 60; ++c) {
        const bool word = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (word)
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    return name;
}
