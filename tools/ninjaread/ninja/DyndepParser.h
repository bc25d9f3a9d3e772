#pragma once
// Reads a dyndep file: per build statement, the implicit inputs and outputs it gains and whether
// it restats.
#include <map>
#include <string>
#include <vector>

#include "BindingEnv.h"
#include "Edge.h"
#include "Parser.h"

namespace ninja {

class TemplateString;

struct DyndepRecord {
    bool used = false;
    bool restat = false;
    std::vector<Node *> implicitInputs;
    std::vector<Node *> implicitOutputs;
};

struct EdgeIdLess {
    bool operator()(const Edge *a, const Edge *b) const { return a->id < b->id; }
};
using DyndepTable = std::map<Edge *, DyndepRecord, EdgeIdLess>;

class DyndepParser : public Parser {
public:
    DyndepParser(BuildGraph &graph, FileReader &reader, DyndepTable &table)
        : Parser(graph, reader), dyndepTable(table)
    {
    }

    bool parse(const std::string &fileName, const std::string &text, std::string &err) override;

private:
    bool checkDyndepVersion(std::string &err);
    bool parseBinding(std::string &name, TemplateString &value, std::string &err);
    bool parseEdge(std::string &err);
    bool readPaths(std::vector<TemplateString> &paths, std::string &err);
    bool addNodes(const std::vector<TemplateString> &paths, std::vector<Node *> &nodes, std::string &err);

    DyndepTable &dyndepTable;
    // Nothing is bound here: a reference in a dyndep file reads as empty.
    BindingEnv scope;
};

}  // namespace ninja
