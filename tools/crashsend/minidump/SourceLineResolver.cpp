/*
 * Parses a module's symbol text into maps keyed by start address and answers queries by address
 * from them. Address queries share one pattern: upper_bound finds the first record beyond the
 * address, the one before it is the candidate, and where records have a size, that decides whether
 * it really holds the address. SourceLineResolver keeps one parsed ModuleSymbols per code file.
 * The rules from cfiRules are postfix texts of the kind PostfixEvaluator computes, given register
 * values and a way to read memory.
 */
#include "SourceLineResolver.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace {

// The empty word is refused first because strtoull would leave end at the terminator, and it would
// pass as 0. The value may be overwritten even when the result is false.
bool hexNumber(const std::string &word, uint64_t &value)
{
    if (word.empty())
        return false;
    char *end = nullptr;
    value = std::strtoull(word.c_str(), &end, 16);
    return *end == 0;
}

// The words of a line up to the given count; the last takes the rest of the line, blanks and all.
std::vector<std::string> split(const std::string &line, size_t count)
{
    std::vector<std::string> words;
    size_t at = 0;
    // Stops one word short so that names keep their blanks: "1000 20 0 f(int, char)" with a count
    // of 4 ends in "f(int, char)". A line with fewer blanks gives fewer words, which callers
    // detect by the size.
    while (words.size() + 1 < count && at < line.size()) {
        const size_t blank = line.find(' ', at);
        if (blank == std::string::npos)
            break;
        words.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    if (at <= line.size())
        words.push_back(line.substr(at));
    return words;
}

// Drops the optional "m" (multiple) marker that follows a record's keyword.
std::string withoutMultiple(const std::string &rest)
{
    return rest.compare(0, 2, "m ") == 0 ? rest.substr(2) : rest;
}

void applyRules(const std::string &text, std::map<std::string, std::string> &rules)
{
    // "REG: expr REG: expr ...": a word ending in ":" starts a rule.
    std::istringstream words(text);
    std::string word, name, expression;
    auto flush = [&]() {
        if (!name.empty())
            rules[name] = expression;
    };
    while (words >> word) {
        if (word.size() > 1 && word.back() == ':') {
            flush();
            name = word.substr(0, word.size() - 1);
            expression.clear();
        } else {
            expression += expression.empty() ? word : " " + word;
        }
    }
    // No further name follows the last rule, so it has to be stored here.
    flush();
}

} // namespace

// The text is read in order: line and INLINE records belong to the FUNC before them, held in
// current, and a STACK CFI record needs its INIT record to come first. FILE and INLINE_ORIGIN
// numbers are resolved only at lookup, so those records may stand anywhere.
bool ModuleSymbols::parse(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    Function *current = nullptr;
    bool any = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 5, "FILE ") == 0) {
            const auto words = split(line.substr(5), 2);
            if (words.size() == 2)
                files[std::atoi(words[0].c_str())] = words[1];
        } else if (line.compare(0, 14, "INLINE_ORIGIN ") == 0) {
            const auto words = split(line.substr(14), 2);
            if (words.size() == 2)
                origins[std::atoi(words[0].c_str())] = words[1];
        } else if (line.compare(0, 7, "INLINE ") == 0) {
            // "INLINE depth call-line call-file origin [address size]...", inside its function.
            std::istringstream words(line.substr(7));
            Inline call{};
            std::string address, size;
            words >> call.depth >> call.callLine >> call.callFile >> call.origin;
            uint64_t start, length;
            while (words >> address >> size && hexNumber(address, start) && hexNumber(size, length))
                call.ranges.push_back({start, length});
            // Running out of pairs ends the loop above with the stream in its fail state, which is
            // normal, so only bad() is tested. A call without a range could never match an address
            // and is dropped.
            if (current && !words.bad() && !call.ranges.empty() && call.depth >= 0)
                current->inlines.push_back(std::move(call));
        } else if (line.compare(0, 5, "FUNC ") == 0) {
            const auto words = split(withoutMultiple(line.substr(5)), 4);
            uint64_t address, size;
            // Cleared before the record is checked, so that the lines after a malformed FUNC are
            // not added to the previous function.
            current = nullptr;
            if (words.size() == 4 && hexNumber(words[0], address) && hexNumber(words[1], size)) {
                // Map elements do not move on insertion, so the pointer stays good while more
                // functions are added. A second record for the same address replaces the first,
                // with its lines and inlined calls.
                current = &functions[address];
                *current = Function{size, words[3], {}, {}};
                any = true;
            }
        } else if (line.compare(0, 7, "PUBLIC ") == 0) {
            const auto words = split(withoutMultiple(line.substr(7)), 3);
            uint64_t address;
            if (words.size() == 3 && hexNumber(words[0], address)) {
                publics[address] = words[2];
                any = true;
            }
            current = nullptr;
        } else if (line.compare(0, 15, "STACK CFI INIT ") == 0) {
            const auto words = split(line.substr(15), 3);
            uint64_t address, size;
            if (words.size() == 3 && hexNumber(words[0], address) && hexNumber(words[1], size)) {
                // This branch must stay ahead of the plain "STACK CFI " test, whose prefix also
                // matches INIT records.
                cfi[address] = CfiRange{size, words[2], {}};
                any = true;
            }
        } else if (line.compare(0, 10, "STACK CFI ") == 0) {
            const auto words = split(line.substr(10), 2);
            uint64_t address;
            if (words.size() == 2 && hexNumber(words[0], address) && !cfi.empty()) {
                // The change goes to the range with the greatest start not above its address; one
                // that lies before all ranges is dropped.
                auto range = cfi.upper_bound(address);
                if (range != cfi.begin())
                    (--range)->second.deltas[address] = words[1];
            }
        } else if (current && !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0]))) {
            const auto words = split(line, 4);
            uint64_t address, size;
            if (words.size() == 4 && hexNumber(words[0], address) && hexNumber(words[1], size))
                current->lines[address] = Line{size, std::atoi(words[2].c_str()), std::atoi(words[3].c_str())};
        }
    }
    return any;
}

const ModuleSymbols::Function *ModuleSymbols::functionAt(uint64_t rva, uint64_t *base) const
{
    auto function = functions.upper_bound(rva);
    // With a function at 0x1000 of size 0x20, 0x101f is inside and 0x1020 is not. The begin() test
    // comes first because std::prev needs an element before the iterator.
    if (function == functions.begin() || rva - std::prev(function)->first >= std::prev(function)->second.size)
        return nullptr;
    --function;
    if (base)
        *base = function->first;
    return &function->second;
}

std::vector<InlinedCall> ModuleSymbols::inlinedCallsAt(uint64_t rva) const
{
    std::vector<InlinedCall> chain;
    const Function *function = functionAt(rva);
    if (!function)
        return chain;
    // One call of each depth holds the address, as long as the depths before it do.
    for (int depth = 0;; ++depth) {
        // Each depth adds at most one call, and an unchanged chain size means that no call of this
        // depth holds the address, which ends the search.
        const size_t before = chain.size();
        for (const Inline &call : function->inlines) {
            if (call.depth != depth)
                continue;
            for (const auto &[start, size] : call.ranges)
                if (rva >= start && rva - start < size) {
                    auto file = files.find(call.callFile);
                    auto origin = origins.find(call.origin);
                    chain.push_back({origin == origins.end() ? std::string() : origin->second,
                                     file == files.end() ? std::string() : file->second, call.callLine, start});
                    break;
                }
            if (chain.size() > before)
                break;
        }
        if (chain.size() == before)
            return chain;
    }
}

SourceLocation ModuleSymbols::lookup(uint64_t rva) const
{
    SourceLocation location;
    uint64_t base = 0;
    const Function *function = functionAt(rva, &base);
    // The nearest public symbol below wins where no function holds the address, or where it starts
    // inside the function.
    auto symbol = publics.upper_bound(rva);
    // With a function at 0x1000 of size 0x100 and a public symbol at 0x1040, address 0x1050 gets
    // the public name, without file or line. A public symbol at 0x1000 itself does not displace
    // the function.
    if (symbol != publics.begin() && (!function || std::prev(symbol)->first > base)) {
        --symbol;
        location.function = symbol->second;
        location.functionBase = symbol->first;
        return location;
    }
    if (!function)
        return location;
    location.function = function->name;
    location.functionBase = base;
    auto line = function->lines.upper_bound(rva);
    // An address in a gap between line records, or whose file number is unknown, keeps its
    // function but gets no line.
    if (line != function->lines.begin() && rva - (--line)->first < line->second.size) {
        auto file = files.find(line->second.file);
        if (file != files.end()) {
            location.file = file->second;
            location.line = line->second.line;
            location.lineBase = line->first;
        }
    }
    return location;
}

bool ModuleSymbols::cfiRules(uint64_t rva, std::map<std::string, std::string> &rules) const
{
    auto range = cfi.upper_bound(rva);
    if (range == cfi.begin() || rva - (--range)->first >= range->second.size)
        return false;
    applyRules(range->second.rules, rules);
    // Changes add up in address order. For a range at 0x1000 with changes at 0x1001 and 0x1004,
    // address 0x1002 takes the initial rules and the first change only.
    for (const auto &delta : range->second.deltas) {
        if (delta.first > rva)
            break;
        applyRules(delta.second, rules);
    }
    return true;
}

bool SourceLineResolver::loadModule(const CodeModule &module, const std::string &symbolText)
{
    // Parsed into a local first, so a text that fails leaves any symbols loaded earlier in place.
    ModuleSymbols symbols;
    if (!symbols.parse(symbolText))
        return false;
    modules[module.codeFile] = std::move(symbols);
    return true;
}

bool SourceLineResolver::hasModule(const CodeModule &module) const
{
    return modules.count(module.codeFile) != 0;
}

// The pointer stays valid while other modules are loaded, since map elements do not move; loading
// the same module again changes what it points to.
const ModuleSymbols *SourceLineResolver::symbols(const CodeModule &module) const
{
    auto found = modules.find(module.codeFile);
    return found == modules.end() ? nullptr : &found->second;
}

// Operands are pushed and each operator replaces them with its result. With $rsp at 0x1000, "$rsp
// 8 + ^" pushes both values, adds them to 0x1008 and ends with the word read there. Unknown names,
// missing operands, zero divisors and failed reads return false and leave result untouched.
bool PostfixEvaluator::evaluate(const std::string &expression, uint64_t &result) const
{
    std::vector<uint64_t> stack;
    std::istringstream words(expression);
    std::string word;
    while (words >> word) {
        if (word == "+" || word == "-" || word == "*" || word == "/" || word == "%" || word == "@") {
            if (stack.size() < 2)
                return false;
            // The top of the stack is the right operand, so "10 3 -" gives 7. The left one is
            // changed in place and becomes the result.
            const uint64_t b = stack.back();
            stack.pop_back();
            uint64_t &a = stack.back();
            // "@" rounds the left operand down to a multiple of the right, which must be a power
            // of two for the mask to work: 0x1238 with 16 gives 0x1230.
            if ((word == "/" || word == "%" || word == "@") && b == 0)
                return false;
            if (word == "+")
                a += b;
            else if (word == "-")
                a -= b;
            else if (word == "*")
                a *= b;
            else if (word == "/")
                a = uint64_t(int64_t(a) / int64_t(b));
            else if (word == "%")
                a = uint64_t(int64_t(a) % int64_t(b));
            else
                a &= ~(b - 1);
        } else if (word == "^") {
            if (stack.empty() || !read(context, stack.back(), stack.back()))
                return false;
        } else if (word[0] == '$' || word[0] == '.') {
            auto value = values.find(word);
            if (value == values.end())
                return false;
            stack.push_back(value->second);
        } else {
            char *end = nullptr;
            // Numbers are decimal and may be negative. "-8" becomes a large unsigned value, and
            // adding it wraps round to a subtraction of 8.
            const long long number = std::strtoll(word.c_str(), &end, 10);
            if (*end != 0)
                return false;
            stack.push_back(uint64_t(number));
        }
    }
    // An empty expression or leftover operands count as malformed.
    if (stack.size() != 1)
        return false;
    result = stack.back();
    return true;
}
