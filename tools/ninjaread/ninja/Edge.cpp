#include "Edge.h"

#include <cstdio>

#include "BuildGraph.h"
#include "EdgeEnv.h"
#include "Quoting.h"

namespace ninja {

std::string Edge::binding(const std::string &name) const
{
    EdgeEnv env(*this, EdgeEnv::QuotePaths);
    return env.lookupVariable(name);
}

bool Edge::bindingBool(const std::string &name) const
{
    return !binding(name).empty();
}

static std::string plainBinding(const Edge &edge, const char *name)
{
    EdgeEnv env(edge, EdgeEnv::PlainPaths);
    return env.lookupVariable(name);
}

std::string Edge::unescapedDepfile() const
{
    return plainBinding(*this, "depfile");
}

std::string Edge::unescapedDyndep() const
{
    return plainBinding(*this, "dyndep");
}

std::string Edge::unescapedRspfile() const
{
    return plainBinding(*this, "rspfile");
}

std::string Edge::evaluateCommand(bool includeRspFile) const
{
    std::string command = binding("command");
    if (includeRspFile) {
        const std::string content = binding("rspfile_content");
        if (!content.empty())
            command += ";rspfile=" + content;
    }
    return command;
}

bool Edge::isPhony() const
{
    return rule == &phonyRule;
}

bool Edge::usesConsole() const
{
    return pool == &consolePool;
}

bool Edge::isPhonySelfLoopCandidate() const
{
    return isPhony() && outputs.size() == 1 && implicitOuts == 0 && implicitDeps == 0;
}

bool Edge::allInputsReady() const
{
    for (const Node *input : inputs)
        if (input->inEdge && !input->inEdge->outputsReady)
            return false;
    return true;
}

void Edge::collectInputs(bool quote, std::vector<std::string> &list) const
{
    for (const Node *input : inputs) {
        if (quote) {
            std::string quoted;
            shellQuote(input->path, quoted);
            list.push_back(quoted);
        } else {
            list.push_back(input->path);
        }
    }
}

void Edge::dump(const char *prefix) const
{
    std::printf("%s[ ", prefix);
    for (const Node *input : inputs) {
        if (!input)
            break;
        std::printf("%s ", input->path.c_str());
    }
    std::printf("--%s-> ", rule->name.c_str());
    for (const Node *output : outputs) {
        if (!output)
            break;
        std::printf("%s ", output->path.c_str());
    }
    if (!validations.empty()) {
        std::printf(" validations ");
        for (const Node *validation : validations) {
            if (!validation)
                break;
            std::printf("%s ", validation->path.c_str());
        }
    }
    if (!pool)
        std::printf("(null pool?)");
    else if (!pool->name.empty())
        std::printf("(in pool '%s')", pool->name.c_str());
    std::printf("] 0x%p\n", static_cast<const void *>(this));
}

}  // namespace ninja
