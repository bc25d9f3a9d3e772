#pragma once
// Holds the text symbol files of the modules a stack report meets: functions with their source
// lines, public symbols, and the call-frame rules that the stack walker unwinds with.
#include "CodeModule.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SourceLocation
{
    std::string function;
    uint64_t functionBase = 0; // relative to the module
    std::string file;
    int line = 0;
    uint64_t lineBase = 0;
    bool hasFunction() const { return !function.empty(); }
    bool hasLine() const { return !file.empty(); }
};

// One call inlined at an address: the function it calls, where it was called from, and where the
// range of its code that holds the address starts (relative to the module).
struct InlinedCall
{
    std::string function;
    std::string callFile;
    int callLine = 0;
    uint64_t rangeBase = 0;
};

class ModuleSymbols
{
public:
    // Malformed lines are skipped; false when the text held none of the records.
    bool parse(const std::string &text);
    SourceLocation lookup(uint64_t rva) const;
    // The calls inlined at rva within its function, outermost first; empty where none is.
    std::vector<InlinedCall> inlinedCallsAt(uint64_t rva) const;
    // The rules ("REG: postfix expression" pairs, later ones overriding earlier) that hold at rva.
    bool cfiRules(uint64_t rva, std::map<std::string, std::string> &rules) const;

private:
    struct Line
    {
        uint64_t size;
        int line;
        int file;
    };
    struct Inline
    {
        int depth, callLine, callFile, origin;
        std::vector<std::pair<uint64_t, uint64_t>> ranges; // start and size
    };
    struct Function
    {
        uint64_t size;
        std::string name;
        std::map<uint64_t, Line> lines;
        std::vector<Inline> inlines;
    };
    // The function record that holds rva, or null.
    const Function *functionAt(uint64_t rva, uint64_t *base = nullptr) const;
    struct CfiRange
    {
        uint64_t size;
        std::string rules;
        std::map<uint64_t, std::string> deltas;
    };
    std::map<int, std::string> files;
    std::map<int, std::string> origins;
    std::map<uint64_t, Function> functions;
    std::map<uint64_t, std::string> publics;
    std::map<uint64_t, CfiRange> cfi;
};

class SourceLineResolver
{
public:
    // Replaces any symbols loaded for the module before. False when the text holds no symbols.
    bool loadModule(const CodeModule &module, const std::string &symbolText);
    bool hasModule(const CodeModule &module) const;
    // Null for a module without symbols.
    const ModuleSymbols *symbols(const CodeModule &module) const;

private:
    std::map<std::string, ModuleSymbols> modules; // by code file
};

// Evaluates a postfix expression over named values ("$rsp", ".cfa" and the like); "^" reads memory.
class PostfixEvaluator
{
public:
    using Dereference = bool (*)(void *context, uint64_t address, uint64_t &value);
    PostfixEvaluator(const std::map<std::string, uint64_t> &values, Dereference read, void *context)
        : values(values), read(read), context(context) {}
    bool evaluate(const std::string &expression, uint64_t &result) const;

private:
    const std::map<std::string, uint64_t> &values;
    Dereference read;
    void *context;
};
