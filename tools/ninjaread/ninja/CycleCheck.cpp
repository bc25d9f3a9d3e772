#include "CycleCheck.h"

#include <algorithm>

#include "Edge.h"
#include "Node.h"

namespace ninja {

bool CycleCheck::verify(Node *target, std::string &err)
{
    marks.clear();
    std::vector<Node *> stack;
    return visit(target, stack, err);
}

bool CycleCheck::visit(Node *node, std::vector<Node *> &stack, std::string &err)
{
    const Edge *edge = node->inEdge;
    if (!edge)
        return true;
    const auto mark = marks.find(edge);
    if (mark != marks.end()) {
        if (mark->second == Done)
            return true;
        err = describe(node, stack);
        return false;
    }
    marks[edge] = OnStack;
    stack.push_back(node);
    for (Node *input : edge->inputs)
        if (!visit(input, stack, err))
            return false;
    stack.pop_back();
    marks[edge] = Done;
    return true;
}

std::string CycleCheck::describe(Node *node, std::vector<Node *> &stack)
{
    const Edge *edge = node->inEdge;
    auto start = std::find_if(stack.begin(), stack.end(), [edge](const Node *entry) { return entry->inEdge == edge; });
    *start = node;
    std::string text = "dependency cycle: ";
    for (auto it = start; it != stack.end(); ++it)
        text += (*it)->path + " -> ";
    text += (*start)->path;
    if (start + 1 == stack.end() && edge->isPhonySelfLoopCandidate())
        text += " [-w phonycycle=err]";
    return text;
}

}  // namespace ninja
