#include "BindingEnv.h"

#include "Rule.h"
#include "TemplateString.h"

namespace ninja {

std::string BindingEnv::lookupVariable(const std::string &name)
{
    for (BindingEnv *scope = this; scope; scope = scope->parent) {
        const auto found = scope->bindings.find(name);
        if (found != scope->bindings.end())
            return found->second;
    }
    return std::string();
}

std::string BindingEnv::lookupWithRuleValue(const std::string &name, const TemplateString *ruleValue, Env &scope)
{
    const auto found = bindings.find(name);
    if (found != bindings.end())
        return found->second;
    if (ruleValue)
        return ruleValue->evaluate(scope);
    return parent ? parent->lookupVariable(name) : std::string();
}

void BindingEnv::addBinding(const std::string &name, std::string value)
{
    bindings[name] = std::move(value);
}

void BindingEnv::addRule(const Rule *rule)
{
    rules[rule->name] = rule;
}

const Rule *BindingEnv::lookupLocalRule(const std::string &name) const
{
    const auto found = rules.find(name);
    return found == rules.end() ? nullptr : found->second;
}

const Rule *BindingEnv::lookupRule(const std::string &name) const
{
    for (const BindingEnv *scope = this; scope; scope = scope->parent)
        if (const Rule *rule = scope->lookupLocalRule(name))
            return rule;
    return nullptr;
}

}  // namespace ninja
