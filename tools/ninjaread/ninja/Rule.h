#pragma once
// A rule statement: its name and the unevaluated templates of its reserved bindings.
#include <map>
#include <string>

#include "TemplateString.h"

namespace ninja {

class Rule {
public:
    explicit Rule(const std::string &name) : name(name) {}

    void addBinding(const std::string &name, const TemplateString &value);
    const TemplateString *binding(const std::string &name) const;
    static bool isRuleVariable(const std::string &name);

    std::string name;
    std::map<std::string, TemplateString> bindings;
};

}  // namespace ninja
