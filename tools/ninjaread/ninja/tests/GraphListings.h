/*
 * Builds text listings from an already parsed graph without changing it. The listings of commands
 * and inputs recurse from target nodes through their producing edges, and carry a set of what was
 * visited, so a shared input is walked once and a cycle cannot loop forever. The target and query
 * listings read just the direct links of edges and nodes.
 */
#pragma once
// Our graph printed the way ninja's own tools (-t targets all, commands, query, inputs) print
// theirs, so tests can compare the two byte for byte.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BuildGraph.h"

namespace ninja {

inline std::string listTargetsAll(const BuildGraph &graph)
{
    std::string text;
    for (const Edge *edge : graph.edges)
        for (const Node *output : edge->outputs)
            text += output->path + ": " + edge->rule->name + "\n";
    return text;
}

// Works depth first, so the commands that make an edge's inputs come before its own. The edge
// enters the set before the descent, which is what ends a cycle. Source files arrive here as a
// null edge, and a phony edge passes on its inputs' commands but adds no line.
inline void listCommands(const Edge *edge, std::set<const Edge *> &seen, std::string &text)
{
    if (!edge || !seen.insert(edge).second)
        return;
    for (const Node *input : edge->inputs)
        listCommands(input->inEdge, seen, text);
    if (!edge->isPhony())
        text += edge->evaluateCommand(false) + "\n";
}

inline std::string listCommands(const std::vector<Node *> &targets)
{
    std::set<const Edge *> seen;
    std::string text;
    for (const Node *target : targets)
        listCommands(target->inEdge, seen, text);
    return text;
}

inline std::string listQuery(const Node *node)
{
    std::string text = node->path + ":\n";
    if (const Edge *edge = node->inEdge) {
        text += "  input: " + edge->rule->name + "\n";
        for (size_t i = 0; i < edge->inputs.size(); ++i) {
            const size_t implicitStart = edge->explicitInputCount();
            const size_t orderOnlyStart = edge->inputs.size() - size_t(edge->orderOnlyDeps);
            // Inputs are stored as explicit, implicit, order-only. With four inputs, one of them
            // implicit and one order-only, the starts are 2 and 3, so index 2 gets one bar and
            // index 3 two. The order-only test must come first, since index 3 also passes the
            // implicit one.
            const char *label = i >= orderOnlyStart ? "|| " : i >= implicitStart ? "| " : "";
            text += std::string("    ") + label + edge->inputs[i]->path + "\n";
        }
        if (!edge->validations.empty()) {
            text += "  validations:\n";
            for (const Node *validation : edge->validations)
                text += "    " + validation->path + "\n";
        }
    }
    text += "  outputs:\n";
    for (const Edge *edge : node->outEdges)
        for (const Node *output : edge->outputs)
            text += "    " + output->path + "\n";
    if (!node->validationOutEdges.empty()) {
        text += "  validation for:\n";
        for (const Edge *edge : node->validationOutEdges)
            for (const Node *output : edge->outputs)
                text += "    " + output->path + "\n";
    }
    return text;
}

// Every input below the targets; a phony edge's inputs are walked through but not listed.
inline void collectInputsBelow(const Node *node, std::set<const Node *> &visited, std::set<std::string> &inputs)
{
    if (!visited.insert(node).second || !node->inEdge)
        return;
    const Edge *edge = node->inEdge;
    for (const Node *input : edge->inputs) {
        collectInputsBelow(input, visited, inputs);
        if (!edge->isPhony())
            inputs.insert(input->path);
    }
}

inline std::string listInputs(const std::vector<Node *> &targets)
{
    // Both sets are shared by all targets: a path reached from two of them is listed once, and the
    // string set gives sorted output.
    std::set<const Node *> visited;
    std::set<std::string> inputs;
    for (const Node *target : targets)
        collectInputsBelow(target, visited, inputs);
    std::string text;
    for (const std::string &input : inputs)
        text += input + "\n";
    return text;
}

}  // namespace ninja
