#include "DyndepFileLoader.h"

#include <cstdio>

#include "BuildGraph.h"
#include "DiskInterface.h"
#include "Explaining.h"

namespace ninja {

bool DyndepFileLoader::loadDyndeps(Node *node, std::string &err)
{
    DyndepTable table;
    return loadDyndeps(node, table, err);
}

bool DyndepFileLoader::loadDyndeps(Node *node, DyndepTable &table, std::string &err)
{
    node->dyndepPending = false;
    explain("loading dyndep file '%s'\n", node->path.c_str());
    if (!loadDyndepFile(node, table, err))
        return false;
    for (Edge *edge : node->outEdges) {
        if (edge->dyndep != node)
            continue;
        const auto found = table.find(edge);
        if (found == table.end()) {
            err = "'" + edge->outputs[0]->path + "' not mentioned in its dyndep file '" + node->path + "'";
            return false;
        }
        found->second.used = true;
        if (!updateEdge(edge, found->second, err))
            return false;
    }
    for (const auto &entry : table) {
        if (!entry.second.used) {
            err = "dyndep file '" + node->path + "' mentions output '" + entry.first->outputs[0]->path
                  + "' whose build statement does not have a dyndep binding for the file";
            return false;
        }
    }
    return true;
}

bool DyndepFileLoader::loadDyndepFile(Node *node, DyndepTable &table, std::string &err)
{
    DyndepParser parser(graph, disk, table);
    return parser.load(node->path, err);
}

bool DyndepFileLoader::updateEdge(Edge *edge, const DyndepRecord &record, std::string &err)
{
    if (record.restat) {
        // An edge without binding lines shares the scope of its file: restat goes to a copy of
        // that scope, so the file's other edges keep their own restat.
        BindingEnv *own = graph.newScope(edge->scope->parent);
        own->bindings = edge->scope->bindings;
        own->addBinding("restat", "1");
        edge->scope = own;
    }
    edge->outputs.insert(edge->outputs.end(), record.implicitOutputs.begin(), record.implicitOutputs.end());
    edge->implicitOuts += int(record.implicitOutputs.size());
    for (Node *output : record.implicitOutputs) {
        if (output->inEdge) {
            err = "multiple rules generate " + output->path;
            return false;
        }
        output->inEdge = edge;
    }
    edge->inputs.insert(edge->inputs.end() - edge->orderOnlyDeps, record.implicitInputs.begin(),
                        record.implicitInputs.end());
    edge->implicitDeps += int(record.implicitInputs.size());
    for (Node *input : record.implicitInputs)
        input->outEdges.push_back(edge);
    return true;
}

}  // namespace ninja
