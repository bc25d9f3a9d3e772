/*
 * Resolves the variables an edge's texts name: node lists come from the edge, other names go to
 * its scope together with the rule's own text. That look-up receives this object, so expanding
 * rule text can re-enter it, with the names in progress and finished values kept between nested
 * calls.
 */
#include "EdgeEnv.h"

#include <algorithm>

#include "BindingEnv.h"
#include "Diagnostics.h"
#include "Edge.h"
#include "Node.h"
#include "Quoting.h"
#include "Rule.h"

namespace ninja {

std::string EdgeEnv::makePathList(Node *const *begin, size_t count, char separator) const
{
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        if (!list.empty())
            list += separator;
        const std::string &path = begin[i]->path;
        if (escapeKind == PlainPaths)
            list += path;
        else
            shellQuote(path, list);
    }
    return list;
}

std::string EdgeEnv::lookupVariable(const std::string &name)
{
    if (name == "in" || name == "in_newline")
        return makePathList(edge.inputs.data(), edge.explicitInputCount(), name == "in" ? ' ' : '\n');
    if (name == "out")
        return makePathList(edge.outputs.data(), edge.explicitOutputCount(), ' ');

    for (const auto &done : expanded)
        if (done.first == name)
            return done.second;
    if (recursive) {
        const auto found = std::find(lookups.begin(), lookups.end(), name);
        if (found != lookups.end()) {
            std::string chain;
            for (auto it = found; it != lookups.end(); ++it)
                chain += *it + " -> ";
            chain += name;
            fatal("cycle in rule variables: %s", chain.c_str());
        }
    }
    const TemplateString *ruleValue = edge.rule->binding(name);
    // The outermost name is not pushed, since recursive is still false. A rule variable a that
    // names itself is pushed by the second look-up and caught by the third, which reports "a ->
    // a".
    const bool pushed = recursive && ruleValue;
    if (pushed)
        lookups.push_back(name);
    recursive = true;
    std::string value = edge.scope->lookupWithRuleValue(name, ruleValue, *this);
    if (pushed)
        lookups.pop_back();
    if (ruleValue)
        expanded.emplace_back(name, value);
    return value;
}

}  // namespace ninja
