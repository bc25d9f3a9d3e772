#include "BuildGraph.h"

#include <cstdio>
#include <cstring>

#include "EditDistance.h"

namespace ninja {

Pool defaultPool("", 0);
Pool consolePool("console", 1);
const Rule phonyRule("phony");

size_t PathHash::operator()(const TextPiece &path) const
{
    const uint32_t seed = 0xDECAFBAD;
    const uint32_t m = 0x5bd1e995;
    const int r = 24;
    size_t length = path.length;
    uint32_t h = seed ^ uint32_t(length);
    const unsigned char *data = reinterpret_cast<const unsigned char *>(path.start);
    while (length >= 4) {
        uint32_t k;
        std::memcpy(&k, data, sizeof k);
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        length -= 4;
    }
    switch (length) {
    case 3: h ^= uint32_t(data[2]) << 16; [[fallthrough]];
    case 2: h ^= uint32_t(data[1]) << 8; [[fallthrough]];
    case 1: h ^= data[0]; h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

BuildGraph::BuildGraph()
{
    bindings.addRule(&phonyRule);
    pools[defaultPool.name] = &defaultPool;
    pools[consolePool.name] = &consolePool;
}

BuildGraph::~BuildGraph()
{
    for (auto &entry : paths)
        delete entry.second;
    for (Edge *edge : edges)
        delete edge;
}

void BuildGraph::addPool(std::unique_ptr<Pool> pool)
{
    pools[pool->name] = pool.get();
    ownedPools.push_back(std::move(pool));
}

Pool *BuildGraph::lookupPool(const std::string &name) const
{
    const auto found = pools.find(name);
    return found == pools.end() ? nullptr : found->second;
}

Edge *BuildGraph::addEdge(const Rule *rule)
{
    Edge *edge = new Edge;
    edge->rule = rule;
    edge->pool = &defaultPool;
    edge->scope = &bindings;
    edge->id = edges.size();
    edges.push_back(edge);
    return edge;
}

Node *BuildGraph::lookupNode(TextPiece path) const
{
    const auto found = paths.find(path);
    return found == paths.end() ? nullptr : found->second;
}

Node *BuildGraph::getNode(TextPiece path, uint64_t slashBits)
{
    if (Node *node = lookupNode(path))
        return node;
    Node *node = new Node(path.toString(), slashBits);
    paths.emplace(TextPiece(node->path), node);
    return node;
}

Node *BuildGraph::nearestNode(const std::string &path) const
{
    constexpr int maxValidDistance = 3;
    int best = maxValidDistance + 1;
    Node *nearest = nullptr;
    for (const auto &entry : paths) {
        const int distance = editDistance(entry.second->path, path, true, maxValidDistance);
        if (distance < best) {
            best = distance;
            nearest = entry.second;
        }
    }
    return nearest;
}

void BuildGraph::addInput(Edge *edge, TextPiece path, uint64_t slashBits)
{
    Node *node = getNode(path, slashBits);
    edge->inputs.push_back(node);
    node->outEdges.push_back(edge);
}

bool BuildGraph::addOutput(Edge *edge, TextPiece path, uint64_t slashBits, std::string &err)
{
    Node *node = getNode(path, slashBits);
    if (node->inEdge) {
        if (node->inEdge == edge)
            err = path.toString() + " is defined as an output multiple times";
        else
            err = "multiple rules generate " + path.toString();
        return false;
    }
    edge->outputs.push_back(node);
    node->inEdge = edge;
    return true;
}

void BuildGraph::addValidation(Edge *edge, TextPiece path, uint64_t slashBits)
{
    Node *node = getNode(path, slashBits);
    edge->validations.push_back(node);
    node->validationOutEdges.push_back(edge);
}

bool BuildGraph::addDefault(TextPiece path, std::string &err)
{
    Node *node = lookupNode(path);
    if (!node) {
        err = "unknown target '" + path.toString() + "'";
        return false;
    }
    defaults.push_back(node);
    return true;
}

std::vector<Node *> BuildGraph::rootNodes(std::string &err) const
{
    std::vector<Node *> roots;
    for (const Edge *edge : edges)
        for (Node *output : edge->outputs)
            if (output->outEdges.empty())
                roots.push_back(output);
    if (!edges.empty() && roots.empty())
        err = "could not determine root nodes of build graph";
    return roots;
}

std::vector<Node *> BuildGraph::defaultNodes(std::string &err) const
{
    return defaults.empty() ? rootNodes(err) : defaults;
}

void BuildGraph::reset()
{
    for (auto &entry : paths) {
        Node *node = entry.second;
        node->mtime = -1;
        node->existence = Node::ExistenceUnknown;
        node->dirty = false;
    }
    for (Edge *edge : edges) {
        edge->outputsReady = false;
        edge->depsLoaded = false;
        edge->visitMark = Edge::NotVisited;
    }
}

void BuildGraph::dump() const
{
    for (const auto &entry : paths) {
        const Node *node = entry.second;
        const char *status = node->existence == Node::ExistenceUnknown ? "unknown"
                             : node->dirty                             ? "dirty"
                                                                       : "clean";
        std::printf("%s %s [id:%d]\n", node->path.c_str(), status, node->id);
    }
    if (!pools.empty()) {
        std::printf("resource_pools:\n");
        for (const auto &pool : pools)
            if (!pool.second->name.empty())
                pool.second->dump();
    }
}

const Rule *BuildGraph::adoptRule(std::unique_ptr<Rule> rule)
{
    ownedRules.push_back(std::move(rule));
    return ownedRules.back().get();
}

BindingEnv *BuildGraph::newScope(BindingEnv *parent)
{
    ownedScopes.emplace_back(new BindingEnv(parent));
    return ownedScopes.back().get();
}

}  // namespace ninja
