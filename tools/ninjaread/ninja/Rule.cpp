/*
 * Stores a rule's bindings by name; a repeated name replaces the earlier value, and a lookup
 * returns null for an unset one.
 */
#include "Rule.h"

namespace ninja {

void Rule::addBinding(const std::string &bindingName, const TemplateString &value)
{
    bindings[bindingName] = value;
}

const TemplateString *Rule::binding(const std::string &bindingName) const
{
    const auto found = bindings.find(bindingName);
    // The pointer refers into the map, so it stays valid while the rule and that binding exist.
    return found == bindings.end() ? nullptr : &found->second;
}

bool Rule::isRuleVariable(const std::string &variable)
{
    static const char *const reserved[] = {"command", "depfile", "dyndep", "description", "deps", "generator",
                                           "pool", "restat", "rspfile", "rspfile_content", "msvc_deps_prefix"};
    for (const char *name : reserved)
        if (variable == name)
            return true;
    return false;
}

}  // namespace ninja
