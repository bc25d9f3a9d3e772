#pragma once
// The scope of a manifest file or of a build statement with its own bindings: evaluated variable
// values, the rules declared there and the enclosing scope.
#include <map>
#include <string>

#include "Env.h"

namespace ninja {

class Rule;
class TemplateString;

class BindingEnv : public Env {
public:
    explicit BindingEnv(BindingEnv *parent = nullptr) : parent(parent) {}

    std::string lookupVariable(const std::string &name) override;
    // The own binding, else the rule's template evaluated in `scope`, else the enclosing value.
    std::string lookupWithRuleValue(const std::string &name, const TemplateString *ruleValue, Env &scope);

    void addBinding(const std::string &name, std::string value);
    void addRule(const Rule *rule);
    const Rule *lookupLocalRule(const std::string &name) const;
    const Rule *lookupRule(const std::string &name) const;

    std::map<std::string, std::string> bindings;
    std::map<std::string, const Rule *> rules;
    BindingEnv *parent;
};

}  // namespace ninja
