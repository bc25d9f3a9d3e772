#include "DirtyScan.h"

#include <cinttypes>
#include <cstdio>
#include <deque>

#include "BuildGraph.h"
#include "CycleCheck.h"
#include "Explaining.h"
#include "NinjaBuildLog.h"

namespace ninja {

bool DirtyScan::scanTarget(Node *node, std::vector<Node *> &validationNodes, std::string &err)
{
    std::deque<Node *> queue{node};
    std::vector<Node *> stack;
    std::vector<Node *> found;
    while (!queue.empty()) {
        Node *next = queue.front();
        queue.pop_front();
        stack.clear();
        found.clear();
        if (!scanNode(next, stack, found, err))
            return false;
        queue.insert(queue.end(), found.begin(), found.end());
        validationNodes.insert(validationNodes.end(), found.begin(), found.end());
    }
    return true;
}

bool DirtyScan::scanNode(Node *node, std::vector<Node *> &stack, std::vector<Node *> &validationNodes,
                         std::string &err)
{
    Edge *edge = node->inEdge;
    if (!edge) {
        if (node->existence != Node::ExistenceUnknown)
            return true;
        if (!node->stat(disk, err))
            return false;
        if (node->existence == Node::ExistenceMissing)
            explain("%s has no in-edge and is missing\n", node->path.c_str());
        node->dirty = node->existence == Node::ExistenceMissing;
        return true;
    }
    if (edge->visitMark == Edge::Visited)
        return true;
    if (!checkCycle(node, stack, err))
        return false;
    edge->visitMark = Edge::OnStack;
    stack.push_back(node);
    bool dirty = false;
    edge->outputsReady = true;
    edge->depsMissing = false;

    if (!edge->depsLoaded && edge->dyndep && edge->dyndep->dyndepPending) {
        if (!scanNode(edge->dyndep, stack, validationNodes, err))
            return false;
        const Edge *producer = edge->dyndep->inEdge;
        if ((!producer || producer->outputsReady) && !loadDyndeps(edge->dyndep, err))
            return false;
    }
    for (Node *output : edge->outputs)
        if (!output->statOnce(disk, err))
            return false;
    if (!edge->depsLoaded) {
        edge->depsLoaded = true;
        if (!depLoader.loadDeps(edge, err)) {
            if (!err.empty())
                return false;
            dirty = edge->depsMissing = true;
        }
    }
    validationNodes.insert(validationNodes.end(), edge->validations.begin(), edge->validations.end());

    Node *mostRecentInput = nullptr;
    const size_t orderOnlyStart = edge->inputs.size() - size_t(edge->orderOnlyDeps);
    for (size_t i = 0; i < edge->inputs.size(); ++i) {
        Node *input = edge->inputs[i];
        if (!scanNode(input, stack, validationNodes, err))
            return false;
        if (input->inEdge && !input->inEdge->outputsReady)
            edge->outputsReady = false;
        if (i >= orderOnlyStart)
            continue;
        if (input->dirty) {
            explain("%s is dirty\n", input->path.c_str());
            dirty = true;
        } else if (!mostRecentInput || input->mtime > mostRecentInput->mtime) {
            mostRecentInput = input;
        }
    }
    if (!dirty && !scanOutputs(edge, mostRecentInput, &dirty, err))
        return false;
    if (dirty) {
        for (Node *output : edge->outputs)
            output->dirty = true;
        if (!(edge->isPhony() && edge->inputs.empty()))
            edge->outputsReady = false;
    }
    edge->visitMark = Edge::Visited;
    stack.pop_back();
    return true;
}

bool DirtyScan::scanOutputs(Edge *edge, Node *mostRecentInput, bool *outputsDirty, std::string &)
{
    const std::string command = edge->evaluateCommand(true);
    for (Node *output : edge->outputs) {
        if (scanOutput(edge, mostRecentInput, command, output)) {
            *outputsDirty = true;
            break;
        }
    }
    return true;
}

bool DirtyScan::scanOutput(Edge *edge, Node *mostRecentInput, const std::string &command, Node *output)
{
    const bool missing = output->existence != Node::ExistenceExists;
    if (edge->isPhony()) {
        if (edge->inputs.empty() && missing) {
            explain("output %s of phony edge with no inputs doesn't exist\n", output->path.c_str());
            return true;
        }
        if (mostRecentInput)
            output->raisePhonyTime(mostRecentInput->mtime);
        return false;
    }
    if (missing) {
        explain("output %s doesn't exist\n", output->path.c_str());
        return true;
    }
    LogRecord *entry = nullptr;
    bool usedRestat = false;
    if (edge->bindingBool("restat") && buildLog) {
        entry = buildLog->lookupByOutput(output->path);
        usedRestat = entry != nullptr;
    }
    if (!usedRestat && mostRecentInput && output->mtime < mostRecentInput->mtime) {
        explain("output %s older than most recent input %s (%" PRId64 " vs %" PRId64 ")\n", output->path.c_str(),
                mostRecentInput->path.c_str(), output->mtime, mostRecentInput->mtime);
        return true;
    }
    if (buildLog) {
        const bool generator = edge->bindingBool("generator");
        if (!entry)
            entry = buildLog->lookupByOutput(output->path);
        if (entry) {
            if (!generator && NinjaBuildLog::hashCommand(command) != entry->commandHash) {
                explain("command line changed for %s\n", output->path.c_str());
                return true;
            }
            if (mostRecentInput && entry->mtime < mostRecentInput->mtime) {
                explain("recorded mtime of %s older than most recent input %s (%" PRId64 " vs %" PRId64 ")\n",
                        output->path.c_str(), mostRecentInput->path.c_str(), entry->mtime, mostRecentInput->mtime);
                return true;
            }
        } else if (!generator) {
            explain("command line not found in log for %s\n", output->path.c_str());
            return true;
        }
    }
    return false;
}

bool DirtyScan::checkCycle(Node *node, std::vector<Node *> &stack, std::string &err)
{
    if (node->inEdge->visitMark != Edge::OnStack)
        return true;
    err = CycleCheck::describe(node, stack);
    return false;
}

bool DirtyScan::loadDyndeps(Node *node, std::string &err)
{
    return dyndepLoader.loadDyndeps(node, err);
}

bool DirtyScan::loadDyndeps(Node *node, DyndepTable &dyndepFile, std::string &err)
{
    return dyndepLoader.loadDyndeps(node, dyndepFile, err);
}

}  // namespace ninja
