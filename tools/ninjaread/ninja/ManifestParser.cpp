/*
 * Reads a manifest statement by statement and records its rules, pools, edges and defaults in the
 * shared graph, and its variables in the current scope. Each statement parser starts with its
 * keyword already consumed, and the first failure ends the parse with a message located by the
 * lexer. File-level variables are expanded as they are read, while rule bindings stay templates
 * for the edges that use them. An included file gets a nested parser that works on the same graph
 * and draws on the same expansion budget.
 */
#include "ManifestParser.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "BuildGraph.h"
#include "Diagnostics.h"
#include "Paths.h"
#include "Version.h"

namespace ninja {

ManifestParser::ManifestParser(BuildGraph &graph, FileReader &reader, int phonyCycleAction)
    : Parser(graph, reader), scope(&graph.bindings), phonyCycleAction(phonyCycleAction), budget(&ownBudget)
{
}

// Builds the parser of an included file. It keeps pointers to the parent and its budget, so the
// parent must outlive it; the includer links form the chain that refusesInclude walks.
ManifestParser::ManifestParser(const ManifestParser &parent, BindingEnv *scope)
    : Parser(parent.graph, parent.reader), scope(scope), phonyCycleAction(parent.phonyCycleAction),
      includer(&parent), depth(parent.depth + 1), budget(parent.budget)
{
}

bool ManifestParser::parse(const std::string &name, const std::string &text, std::string &err)
{
    fileName = name;
    uint64_t slashBits;
    normalizePath(fileName, &slashBits);
    // Each file adds eight bytes of expansion per byte of its text, so 1000 bytes of manifest
    // allow 8000 more. The sum stops at SIZE_MAX instead of wrapping.
    const size_t allowance = text.size() * 8;
    *budget = allowance > SIZE_MAX - *budget ? SIZE_MAX : *budget + allowance;

    // A path takes some dozens of bytes of manifest: making room for them at once spares the node
    // map its rehashing as it grows.
    graph.paths.reserve(graph.paths.size() + text.size() / 128);
    lexer.start(name, text);
    for (;;) {
        const ManifestLexer::TokenKind token = lexer.readToken();
        switch (token) {
        case ManifestLexer::TokenPool:
            if (!parsePool(err))
                return false;
            break;
        case ManifestLexer::TokenBuild:
            if (!parseEdge(err))
                return false;
            break;
        case ManifestLexer::TokenRule:
            if (!parseRule(err))
                return false;
            break;
        case ManifestLexer::TokenDefault:
            if (!parseDefault(err))
                return false;
            break;
        case ManifestLexer::TokenIdentifier: {
            // Given back because parseBinding reads the name itself.
            lexer.unreadToken();
            std::string variable;
            TemplateString value;
            if (!parseBinding(variable, value, err))
                return false;
            std::string evaluated;
            // Expanded at once, so a later assignment does not reach back: after "a = 1", "b = $a"
            // and "a = 2", b is still 1.
            if (!evaluate(value, *scope, evaluated, err))
                return false;
            // Checked as soon as it is read, before later statements are parsed.
            if (variable == "ninja_required_version")
                checkRequiredVersion(evaluated);
            scope->addBinding(variable, std::move(evaluated));
            break;
        }
        case ManifestLexer::TokenInclude:
            if (!parseFileInclude(false, err))
                return false;
            break;
        case ManifestLexer::TokenSubninja:
            if (!parseFileInclude(true, err))
                return false;
            break;
        case ManifestLexer::TokenError:
            return lexer.formatError(lexer.describeLastError(), err);
        case ManifestLexer::TokenEof:
            return true;
        case ManifestLexer::TokenNewline:
            break;
        default:
            return lexer.formatError(std::string("unexpected ") + ManifestLexer::tokenName(token), err);
        }
    }
}

// Expands a value within the smaller of the remaining budget and the limit for a single value,
// then charges its length. The result must not exceed that limit, or the subtraction would wrap
// and lift the budget for every file sharing it.
bool ManifestParser::evaluate(const TemplateString &value, Env &env, std::string &out, std::string &err)
{
    const size_t limit = std::min(*budget, TemplateString::maxEvaluatedLength);
    if (!value.evaluateWithin(env, limit, out))
        return lexer.formatError("expansion too large: more than " + std::to_string(limit)
                                     + " bytes (does a variable refer to itself?)",
                                 err);
    *budget -= out.size();
    return true;
}

bool ManifestParser::evaluatePath(const TemplateString &value, Env &env, std::string &path, std::string &err)
{
    if (!evaluate(value, env, path, err))
        return false;
    // An expansion can be empty even if the written path was not, for example when it consists of
    // one variable with an empty value.
    if (path.empty())
        return lexer.formatError("empty path", err);
    uint64_t slashBits;
    normalizePath(path, &slashBits);
    return true;
}

bool ManifestParser::parseBinding(std::string &name, TemplateString &value, std::string &err)
{
    if (!lexer.readIdentifier(name))
        return lexer.formatError("expected variable name", err);
    if (!expectToken(ManifestLexer::TokenEquals, err))
        return false;
    // The value takes its line feed with it, so callers can look for the next indented line right
    // away.
    return lexer.readText(value, false, err);
}

bool ManifestParser::parseRule(std::string &err)
{
    std::string name;
    if (!lexer.readIdentifier(name))
        return lexer.formatError("expected rule name", err);
    if (!expectToken(ManifestLexer::TokenNewline, err))
        return false;
    if (scope->lookupLocalRule(name))
        return lexer.formatError("duplicate rule '" + name + "'", err);

    // Owned here until the graph adopts it, so the error returns below free a half-read rule.
    std::unique_ptr<Rule> rule(new Rule(name));
    while (lexer.peekToken(ManifestLexer::TokenIndent)) {
        std::string key;
        TemplateString value;
        if (!parseBinding(key, value, err))
            return false;
        if (!Rule::isRuleVariable(key))
            return lexer.formatError("unexpected variable '" + key + "'", err);
        // Stored unexpanded, because names such as "in" and "out" have values only for a
        // particular edge.
        rule->addBinding(key, value);
    }
    // A rule that sets none of these still has them, empty, so an enclosing scope's value of the
    // same name never reaches its edges.
    const bool noRspfile = rule->bindings["rspfile"].empty();
    const bool noRspfileContent = rule->bindings["rspfile_content"].empty();
    if (noRspfile != noRspfileContent)
        return lexer.formatError("rspfile and rspfile_content need to be both specified", err);
    if (rule->bindings["command"].empty())
        return lexer.formatError("expected 'command =' line", err);
    scope->addRule(graph.adoptRule(std::move(rule)));
    return true;
}

// The value's leading decimal number as strtol reads it, kept within 32 bits.
static int poolDepth(const std::string &text)
{
    // Text without leading digits gives 0, "4x" gives 4, and 5000000000 is cut to INT_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

bool ManifestParser::parsePool(std::string &err)
{
    std::string name;
    if (!lexer.readIdentifier(name))
        return lexer.formatError("expected pool name", err);
    if (!expectToken(ManifestLexer::TokenNewline, err))
        return false;
    if (graph.lookupPool(name))
        return lexer.formatError("duplicate pool '" + name + "'", err);

    // Stands for "not set": 0 is an accepted depth, and negative ones are refused below. If depth
    // is given twice, the last one counts.
    int depth = -1;
    while (lexer.peekToken(ManifestLexer::TokenIndent)) {
        std::string key;
        TemplateString value;
        if (!parseBinding(key, value, err))
            return false;
        if (key != "depth")
            return lexer.formatError("unexpected variable '" + key + "'", err);
        std::string evaluated;
        if (!evaluate(value, *scope, evaluated, err))
            return false;
        depth = poolDepth(evaluated);
        if (depth < 0)
            return lexer.formatError("invalid pool depth", err);
    }
    if (depth < 0)
        return lexer.formatError("expected 'depth =' line", err);
    graph.addPool(std::unique_ptr<Pool>(new Pool(name, depth)));
    return true;
}

// Collects paths into pathTexts from index used onwards and stops at the first empty one, which is
// not counted. The templates are kept from edge to edge so their storage can be reused; only the
// first used entries belong to the current statement.
bool ManifestParser::readPaths(size_t &used, std::string &err)
{
    for (;;) {
        if (used == pathTexts.size())
            pathTexts.emplace_back();
        TemplateString &path = pathTexts[used];
        path.clear();
        if (!lexer.readText(path, true, err))
            return false;
        if (path.empty())
            return true;
        ++used;
    }
}

bool ManifestParser::parseEdge(std::string &err)
{
    // All paths go into one list, and the running count marks where each group ends. For "build a
    // | b: cc c | d || e |@ f" the marks are explicitOutputs 1, outputCount 2, explicitEnd 3,
    // implicitEnd 4, inputEnd 5, and used ends at 6.
    size_t used = 0;
    if (!readPaths(used, err))
        return false;
    const size_t explicitOutputs = used;
    // Without the separator nothing more is read, so the group is empty and its end mark equals
    // the previous one. The optional groups below work the same way.
    if (lexer.peekToken(ManifestLexer::TokenPipe) && !readPaths(used, err))
        return false;
    const size_t outputCount = used;
    if (outputCount == 0)
        return lexer.formatError("expected path", err);
    if (!expectToken(ManifestLexer::TokenColon, err))
        return false;

    std::string ruleName;
    if (!lexer.readIdentifier(ruleName))
        return lexer.formatError("expected build command name", err);
    const Rule *rule = scope->lookupRule(ruleName);
    if (!rule)
        return lexer.formatError("unknown build rule '" + ruleName + "'", err);

    if (!readPaths(used, err))
        return false;
    const size_t explicitEnd = used;
    if (lexer.peekToken(ManifestLexer::TokenPipe) && !readPaths(used, err))
        return false;
    const size_t implicitEnd = used;
    if (lexer.peekToken(ManifestLexer::TokenDoublePipe) && !readPaths(used, err))
        return false;
    const size_t inputEnd = used;
    if (lexer.peekToken(ManifestLexer::TokenPipeAt) && !readPaths(used, err))
        return false;
    if (!expectToken(ManifestLexer::TokenNewline, err))
        return false;

    // An edge with no bindings of its own shares the file's scope; a new one is made only when an
    // indented line follows.
    BindingEnv *edgeScope = scope;
    if (lexer.peekToken(ManifestLexer::TokenIndent)) {
        edgeScope = graph.newScope(scope);
        do {
            std::string key;
            bindingText.clear();
            if (!parseBinding(key, bindingText, err))
                return false;
            std::string evaluated;
            // Expanded in the enclosing scope, not the edge's own, so a binding does not see the
            // ones above it in the same block.
            if (!evaluate(bindingText, *scope, evaluated, err))
                return false;
            edgeScope->addBinding(key, std::move(evaluated));
        } while (lexer.peekToken(ManifestLexer::TokenIndent));
    }

    Edge *edge = graph.addEdge(rule);
    // Must be set before the pool look-up below, since an edge's variables are resolved through
    // its scope.
    edge->scope = edgeScope;

    const std::string poolName = edge->binding("pool");
    if (!poolName.empty()) {
        Pool *pool = graph.lookupPool(poolName);
        if (!pool)
            return lexer.formatError("unknown pool name '" + poolName + "'", err);
        edge->pool = pool;
    }

    std::string &path = pathBuffer;
    edge->outputs.reserve(outputCount);
    for (size_t i = 0; i < outputCount; ++i) {
        // Paths are expanded only now because they may use the edge's own bindings, which come
        // after them in the text.
        if (!evaluatePath(pathTexts[i], *edgeScope, path, err))
            return false;
        std::string graphErr;
        if (!graph.addOutput(edge, path, 0, graphErr))
            return lexer.formatError(graphErr, err);
    }
    edge->implicitOuts = int(outputCount - explicitOutputs);

    edge->inputs.reserve(inputEnd - outputCount);
    for (size_t i = outputCount; i < inputEnd; ++i) {
        if (!evaluatePath(pathTexts[i], *edgeScope, path, err))
            return false;
        graph.addInput(edge, path, 0);
    }
    // In the example above, d and e give one implicit and one order-only input; the explicit ones
    // are what remains of inputs.
    edge->implicitDeps = int(implicitEnd - explicitEnd);
    edge->orderOnlyDeps = int(inputEnd - implicitEnd);

    edge->validations.reserve(used - inputEnd);
    for (size_t i = inputEnd; i < used; ++i) {
        if (!evaluatePath(pathTexts[i], *edgeScope, path, err))
            return false;
        graph.addValidation(edge, path, 0);
    }

    // Runs after the inputs and their counts are filled in, since dropping an entry has to adjust
    // both.
    if (phonyCycleAction == 0 && edge->isPhonySelfLoopCandidate())
        dropPhonySelfReference(edge);

    std::string dyndep = edge->unescapedDyndep();
    if (!dyndep.empty()) {
        uint64_t slashBits;
        normalizePath(dyndep, &slashBits);
        Node *node = graph.getNode(dyndep, slashBits);
        edge->dyndep = node;
        node->dyndepPending = true;
        // Compares node pointers, which relies on the graph giving the same node for the same
        // normalized path.
        if (std::find(edge->inputs.begin(), edge->inputs.end(), node) == edge->inputs.end())
            return lexer.formatError("dyndep '" + dyndep + "' is not an input", err);
    }
    return true;
}

// Removes the output from the edge's inputs, moving the kept entries forward in their order.
void ManifestParser::dropPhonySelfReference(Edge *edge)
{
    Node *output = edge->outputs[0];
    // Fixed before the loop and compared with the original index i, so lowering orderOnlyDeps on
    // the way does not shift the boundary. With three inputs, the last order-only, it is 2:
    // removing entry 1 leaves orderOnlyDeps at 1.
    const size_t orderOnlyStart = edge->inputs.size() - size_t(edge->orderOnlyDeps);
    size_t kept = 0;
    bool removed = false;
    for (size_t i = 0; i < edge->inputs.size(); ++i) {
        if (edge->inputs[i] != output) {
            edge->inputs[kept++] = edge->inputs[i];
            continue;
        }
        removed = true;
        if (i >= orderOnlyStart)
            --edge->orderOnlyDeps;
        // Drops one outEdges entry for each removed input. The edge must be listed there once per
        // occurrence, because erase needs a valid position.
        auto &readers = output->outEdges;
        readers.erase(std::find(readers.begin(), readers.end(), edge));
    }
    edge->inputs.resize(kept);
    if (removed && !quiet)
        warning("phony target '%s' names itself as an input; ignoring [-w phonycycle=warn]", output->path.c_str());
}

bool ManifestParser::parseDefault(std::string &err)
{
    TemplateString target;
    if (!lexer.readText(target, true, err))
        return false;
    if (target.empty())
        return lexer.formatError("expected target name", err);
    do {
        std::string path;
        if (!evaluatePath(target, *scope, path, err))
            return false;
        std::string graphErr;
        if (!graph.addDefault(path, graphErr))
            return lexer.formatError(graphErr, err);
        // readText appends, so the previous target has to be cleared; the list ends when a read
        // adds nothing.
        target.clear();
        if (!lexer.readText(target, true, err))
            return false;
    } while (!target.empty());
    return expectToken(ManifestLexer::TokenNewline, err);
}

// Returns true, with the message in err, when the path is already being read or the nesting would
// get too deep. Names are compared in normalized form, as parse stores them, so "./a" and "a"
// count as one file.
bool ManifestParser::refusesInclude(const std::string &path, std::string &err) const
{
    std::string canonical = path;
    uint64_t slashBits;
    normalizePath(canonical, &slashBits);
    for (const ManifestParser *file = this; file; file = file->includer) {
        if (file->fileName != canonical)
            continue;
        std::string chain = canonical;
        // Builds the chain backwards from the current file to the one that matched: if a includes
        // b and b includes a, it grows from "a" to "b -> a" to "a -> b -> a".
        for (const ManifestParser *link = this; link != file->includer; link = link->includer)
            chain = link->fileName + " -> " + chain;
        lexer.formatError("include cycle: " + chain, err);
        return true;
    }
    if (depth + 1 > maxIncludeDepth) {
        lexer.formatError("includes nested more than " + std::to_string(maxIncludeDepth) + " files deep", err);
        return true;
    }
    return false;
}

bool ManifestParser::parseFileInclude(bool newScope, std::string &err)
{
    TemplateString pathText;
    if (!lexer.readText(pathText, true, err))
        return false;
    std::string path;
    if (!evaluate(pathText, *scope, path, err))
        return false;
    // Checked before the nested parser is created, so a cycle stops here instead of recursing.
    if (refusesInclude(path, err))
        return false;
    // An include works directly in the current scope, so its variables and rules stay visible
    // afterwards; a subninja gets a child scope, and what it sets stays there.
    ManifestParser nested(*this, newScope ? graph.newScope(scope) : scope);
    if (!nested.load(path, err, &lexer))
        return false;
    // The rest of the include line is checked only after the nested file has been read; this lexer
    // kept its own position meanwhile.
    return expectToken(ManifestLexer::TokenNewline, err);
}

}  // namespace ninja
