/*
 * Joins the stack sizes of a stack-usage file with the sections of an assembler file and appends
 * the result to the latter. The readers fill two maps, sizes by function and names by call graph
 * node, and stackSizesSection() writes out the sizes that got a section. The order of calls
 * matters: symbols are matched while the assembler text is being read, so the stack usage, and the
 * call graph if there is one, must have been read before.
 */
#include "StackSizeMerger.h"

#include "FileFunctions.h"
#include "Leb128.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
// Calls `line` for every line, its line feed included; a last line without one comes as it is.
void forEachLine(const std::string &text, const std::function<void(const std::string &)> &line)
{
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        line(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    if (start < text.size())
        line(text.substr(start));
}

bool readWhole(const char *path, std::string &text)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = file.readAll().toStdString();
    return true;
}
}

// A line such as "a.c:3:5:add\t16\tstatic" has its function name after the third colon and its
// size after the tab, so it gives "add" and 16. Lines of another shape are passed over.
void StackSizeMerger::readStackUsage(const std::string &text)
{
    forEachLine(text, [this](const std::string &line) {
        // A drive letter's colon ("C:") is no separator.
        size_t colon = line.find(':');
        if (colon == 1)
            colon = line.find(':', 2);
        for (int i = 0; i < 2 && colon != std::string::npos; ++i)
            colon = line.find(':', colon + 1);
        // Nothing but the line feed follows the colon, so there is no name. A line with a colon
        // isn't empty, so the subtraction can't wrap.
        if (colon == std::string::npos || colon + 1 >= line.size() - 1)
            return;
        const size_t tab = line.find('\t', colon + 1);
        if (tab == std::string::npos)
            return;
        const std::string name = line.substr(colon + 1, tab - colon - 1);
        const char *number = line.c_str() + tab + 1;
        char *end = nullptr;
        // strtoull sets errno on overflow but doesn't clear it on success, so an old ERANGE would
        // make a good number look bad.
        errno = 0;
        const unsigned long long size = strtoull(number, &end, 10);
        if (end == number || errno == ERANGE)
            return;
        const std::string rest(end);
        // Both comparisons include the line feed, so a last line without one is passed over. The
        // test for empty must come first, as substr(1) throws on an empty string.
        if (rest != "\tstatic\n" && (rest.empty() || rest.substr(1) != "dynamic\n"))
            return;
        // emplace keeps the entry that is already there, so the first of two functions with the
        // same name counts. The section stays empty until the assembler text names it.
        stackUsage.emplace(name, StackUsage{size, std::string()});
    });
}

// Maps the name of a node to the function its label shows: the title "a.c:add.isra.3" with a label
// starting "add\\n" gives "add.isra.3" -> "add". This is how a symbol renamed by the compiler
// finds its stack usage.
void StackSizeMerger::readCallGraph(const std::string &text)
{
    static const std::string node = "node: { title: \"";
    static const std::string label = "label: \"";
    forEachLine(text, [this](const std::string &line) {
        if (line.compare(0, node.size(), node) != 0)
            return;
        const size_t titleStart = node.size();
        const size_t titleEnd = line.find('"', titleStart + 1);
        if (titleEnd == std::string::npos)
            return;
        const std::string title = line.substr(titleStart, titleEnd - titleStart);
        const size_t lastColon = title.rfind(':');
        const std::string key = lastColon == std::string::npos ? title : title.substr(lastColon + 1);
        const size_t labelStart = line.find(label, titleEnd + 1);
        if (labelStart == std::string::npos)
            return;
        const size_t textStart = labelStart + label.size();
        // The label's first line ends with a backslash and the letter n as two characters, not
        // with a line feed.
        const size_t textEnd = line.find("\\n", textStart);
        if (textEnd == std::string::npos)
            return;
        callGraph.emplace(key, line.substr(textStart, textEnd - textStart));
    });
}

// Remembers the latest section and gives it to each function symbol that follows.
// "\t.section\t.text.add,..." sets ".text.add": 9 is the length of ".section" and one separator,
// as 6 is for ".type". A following "\t.type\tadd, %function" then matches "add" with that section.
void StackSizeMerger::readAssembler(const std::string &text)
{
    forEachLine(text, [this](const std::string &line) {
        const size_t section = line.find(".section");
        if (section != std::string::npos) {
            const size_t comma = line.find(',', section + 9);
            if (section + 9 <= line.size() && comma != std::string::npos)
                currentSection = line.substr(section + 9, comma - section - 9);
            return;
        }
        const size_t type = line.find(".type");
        if (currentSection.empty() || type == std::string::npos || type + 6 > line.size())
            return;
        const size_t comma = line.find(',', type + 6);
        if (comma == std::string::npos)
            return;
        const std::string kind = line.substr(comma + 1);
        // ARM assembler writes %function, because "@" starts a comment there; other targets write
        // @function.
        if (kind == " %function\n" || kind == " @function\n")
            matchSymbol(line.substr(type + 6, comma - type - 6), currentSection);
    });
}

// Renames an entry and gives it its section. `from` must exist, since operator[] would otherwise
// create an entry of size 0; the callers check this first.
void StackSizeMerger::moveEntry(const std::string &from, const std::string &to, const std::string &section)
{
    StackUsage usage = stackUsage[from];
    stackUsage.erase(from);
    usage.section = section;
    stackUsage[to] = usage;
}

// Tries the symbol's own name, then for a name in ".0" the name without it, so "add.0" takes over
// the entry of "add", and for other names the call graph. Entries are moved, not copied, so a size
// is written for one symbol only.
void StackSizeMerger::matchSymbol(const std::string &symbol, const std::string &section)
{
    const auto found = stackUsage.find(symbol);
    if (found != stackUsage.end()) {
        found->second.section = section;
        return;
    }
    // The size test keeps the base name from being empty.
    if (symbol.size() > 2 && symbol.compare(symbol.size() - 2, 2, ".0") == 0) {
        const std::string base = symbol.substr(0, symbol.size() - 2);
        if (stackUsage.count(base)) {
            moveEntry(base, symbol, section);
            return;
        }
    } else if (const auto graph = callGraph.find(symbol); graph != callGraph.end()) {
        // A node whose label names no stack-usage entry is passed over quietly.
        if (stackUsage.count(graph->second))
            moveEntry(graph->second, symbol, section);
        return;
    }
    fprintf(stderr, "failed to find su for symbol %s\n", symbol.c_str());
}

std::string StackSizeMerger::stackSizesSection()
{
    std::string text = "#\n# .stack_sizes section generated by stacksum\n#\n";
    char line[512];
    for (const auto &[key, usage] : stackUsage) {
        const std::string &section = usage.section;
        if (section.empty()) {
            fprintf(stderr, "failed to find section for symbol %s\n", key.c_str());
            continue;
        }
        // The section must belong to this function alone, as ".text.add" does to "add". The
        // address written below is that of the section, so in a shared ".text" it wouldn't be the
        // function's.
        if (section.size() < key.size() || section.compare(section.size() - key.size(), key.size(), key) != 0) {
            fprintf(stderr, "section %s doesn't end with %s\n", section.c_str(), key.c_str());
            continue;
        }
        // The "o" flag ties the entry to the section named last, so a linker that drops the
        // function can drop its entry too.
        text += "\t.section .stack_sizes, \"o\",%progbits," + section + "\n\t.word " + section + "\n\t.byte ";
        // ULEB128 holds 7 bits per byte, so 64 bits need at most 10 bytes. A size of 300 becomes
        // 0xac, 0x2.
        unsigned char bytes[10];
        const int count = encodeULEB128(usage.size, bytes);
        for (int i = 0; i < count; ++i) {
            snprintf(line, sizeof line, i ? ", 0x%x" : "0x%x", bytes[i]);
            text += line;
        }
        text += "\n";
    }
    return text;
}

int runStackSizeMerger(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s asm su [ci]\n", argv[0]);
        return 1;
    }
    StackSizeMerger merger;
    std::string text;
    if (!readWhole(argv[2], text)) {
        fprintf(stderr, "cannot access %s\n", argv[2]);
        return 1;
    }
    merger.readStackUsage(text);
    if (argc == 4) {
        if (!readWhole(argv[3], text)) {
            fprintf(stderr, "cannot access %s\n", argv[3]);
            return 1;
        }
        merger.readCallGraph(text);
    }
    std::string assembler;
    if (!readWhole(argv[1], assembler)) {
        fprintf(stderr, "cannot access %s for reading\n", argv[1]);
        return 1;
    }
    merger.readAssembler(assembler);
    // The file is replaced whole, so a failed write leaves the compiler's output as it was.
    const std::string extended = assembler + merger.stackSizesSection();
    if (!QTx::replaceFile(QString::fromLocal8Bit(argv[1]), QByteArray(extended.data(), int(extended.size())))) {
        fprintf(stderr, "cannot access %s for writing\n", argv[1]);
        return 1;
    }
    // Functions left unmatched are reported above; the step still succeeds with what was found.
    return 0;
}
