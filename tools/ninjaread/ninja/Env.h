#pragma once
// A variable scope of a manifest: what a `$name` reference reads.
#include <string>

namespace ninja {

class Env {
public:
    virtual ~Env() = default;
    virtual std::string lookupVariable(const std::string &name) = 0;
};

}  // namespace ninja
