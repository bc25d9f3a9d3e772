/*
 * Finds an edge's discovered dependencies and splices them into its inputs, just before the
 * order-only ones. Both sources first check that their information still fits the edge's first
 * output, then reserve slots and fill them. Each added node also gets the edge in its outEdges, so
 * the graph can be walked both ways.
 */
#include "ImplicitDepLoader.h"

#include <cinttypes>
#include <cstdio>

#include "BuildGraph.h"
#include "DependencyFileParser.h"
#include "DependencyLog.h"
#include "DiskInterface.h"
#include "Explaining.h"
#include "Metrics.h"
#include "Paths.h"

namespace ninja {

bool ImplicitDepLoader::loadDeps(Edge *edge, std::string &err)
{
    // A deps binding takes precedence over a depfile; an edge with neither succeeds with nothing
    // added.
    if (!edge->binding("deps").empty())
        return loadDepsFromLog(edge, err);
    const std::string depfile = edge->unescapedDepfile();
    if (!depfile.empty())
        return loadDepFile(edge, depfile, err);
    return true;
}

bool ImplicitDepLoader::loadDepFile(Edge *edge, const std::string &path, std::string &err)
{
    static Metric *const metric = newMetricIfOn("depfile load");
    MetricTimer timer(metric);
    std::string content;
    switch (disk.readFile(path, content, err)) {
    case FileReader::ReadOkay:
        break;
    // A missing file is no error: the message is dropped, and the empty content is then reported
    // as missing dependencies below.
    case FileReader::ReadNotFound:
        err.clear();
        break;
    case FileReader::ReadOtherError:
        err = "loading '" + path + "': " + err;
        return false;
    }
    if (content.empty()) {
        explain("depfile '%s' is missing\n", path.c_str());
        return false;
    }
    DependencyFileParser depfile;
    std::string parseErr;
    if (!depfile.parse(content, parseErr)) {
        err = path + ": " + parseErr;
        return false;
    }
    if (depfile.outputs.empty()) {
        err = path + ": no outputs declared";
        return false;
    }
    // Canonical where it lies, so the check of every output below sees it canonical too.
    TextPiece &firstPiece = depfile.outputs[0];
    uint64_t slashBits;
    firstPiece.length = normalizePath(const_cast<char *>(firstPiece.start), firstPiece.length, &slashBits);
    const std::string first = firstPiece.toString();
    const Node *firstOutput = edge->outputs[0];
    // A different first output makes the depfile count as unusable rather than broken, so no
    // message is set; an undeclared output further on is an error.
    if (first != firstOutput->path) {
        explain("expected depfile '%s' to mention '%s', got '%s'\n", path.c_str(),
                         firstOutput->path.c_str(), first.c_str());
        return false;
    }
    for (const TextPiece &output : depfile.outputs) {
        bool declared = false;
        for (const Node *node : edge->outputs)
            declared = declared || TextPiece(node->path) == output;
        if (!declared) {
            err = path + ": depfile mentions '" + output.toString() + "' as an output, but no such output was declared";
            return false;
        }
    }
    return addDepfileInputs(edge, depfile.inputs, err);
}

bool ImplicitDepLoader::addDepfileInputs(Edge *edge, std::vector<TextPiece> &inputs, std::string &)
{
    auto slot = reserveImplicitInputs(edge, int(inputs.size()));
    for (TextPiece &input : inputs) {
        uint64_t slashBits;
        // The depfile's text is ours to rewrite, so the path is canonicalised where it lies.
        input.length = normalizePath(const_cast<char *>(input.start), input.length, &slashBits);
        Node *node = graph.getNode(input, slashBits);
        *slot++ = node;
        node->outEdges.push_back(edge);
    }
    return true;
}

bool ImplicitDepLoader::loadDepsFromLog(Edge *edge, std::string &)
{
    Node *output = edge->outputs[0];
    // Without a deps log, the record counts as missing.
    const DepsRecord *record = depsLog ? depsLog->depsOf(output) : nullptr;
    if (!record) {
        explain("deps for '%s' are missing\n", output->path.c_str());
        return false;
    }
    // A record older than the output describes an earlier build of it: output 200 against record
    // 150 is stale, while equal times are accepted.
    if (output->mtime > record->mtime) {
        explain("stored deps info out of date for '%s' (%" PRId64 " vs %" PRId64 ")\n",
                         output->path.c_str(), record->mtime, output->mtime);
        return false;
    }
    auto slot = reserveImplicitInputs(edge, record->nodeCount);
    for (int i = 0; i < record->nodeCount; ++i) {
        Node *node = record->nodes[i];
        *slot++ = node;
        node->outEdges.push_back(edge);
    }
    return true;
}

// Keeps the order explicit, implicit, order-only. With five inputs of which two are order-only,
// new slots open at index 3 and implicitDeps grows by count. The slots are null until the caller
// fills them, and the returned iterator holds only until inputs changes size again.
std::vector<Node *>::iterator ImplicitDepLoader::reserveImplicitInputs(Edge *edge, int count)
{
    const auto at = edge->inputs.end() - edge->orderOnlyDeps;
    const auto first = edge->inputs.insert(at, size_t(count), nullptr);
    edge->implicitDeps += count;
    return first;
}

}  // namespace ninja
