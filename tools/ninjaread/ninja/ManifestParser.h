#pragma once
// Reads a manifest and every file it includes into a build graph: bindings, rules, pools, build
// statements, defaults, include and subninja.
#include <cstddef>
#include <string>
#include <vector>

#include "Parser.h"
#include "TemplateString.h"

namespace ninja {

class BindingEnv;
class Env;
struct Edge;

class ManifestParser : public Parser {
public:
    // phonyCycleAction 0: a phony statement naming its own output as an input loses that input.
    ManifestParser(BuildGraph &graph, FileReader &reader, int phonyCycleAction);

    bool parse(const std::string &fileName, const std::string &text, std::string &err) override;

    // Files nested deeper than this end the load, so a chain of includes cannot exhaust the stack.
    static constexpr int maxIncludeDepth = 64;
    // Expanded values and paths of one load may take this much beside eight times the bytes read.
    static constexpr size_t baseExpansionBudget = size_t(256) << 20;

private:
    ManifestParser(const ManifestParser &includer, BindingEnv *scope);

    bool parseBinding(std::string &name, TemplateString &value, std::string &err);
    bool parseRule(std::string &err);
    bool parsePool(std::string &err);
    bool parseEdge(std::string &err);
    bool parseDefault(std::string &err);
    bool parseFileInclude(bool newScope, std::string &err);

    // Reads paths into `pathTexts` from `used` on, until one reads empty.
    bool readPaths(size_t &used, std::string &err);
    // Evaluates within what is left of the load's budget.
    bool evaluate(const TemplateString &value, Env &scope, std::string &out, std::string &err);
    bool evaluatePath(const TemplateString &value, Env &scope, std::string &path, std::string &err);
    // True, with the message in `err`, for a file already being read or nested too deep.
    bool refusesInclude(const std::string &path, std::string &err) const;
    void dropPhonySelfReference(Edge *edge);

    BindingEnv *scope;
    int phonyCycleAction;
    bool quiet = false;
    // The chain of files being read, for include cycles and depth.
    const ManifestParser *includer = nullptr;
    std::string fileName;
    int depth = 0;
    size_t ownBudget = baseExpansionBudget;
    size_t *budget;
    // The paths of the statement being read; kept from statement to statement with their storage.
    std::vector<TemplateString> pathTexts;
    TemplateString bindingText;
    std::string pathBuffer;
};

}  // namespace ninja
