#pragma once
// Adds a ".stack_sizes" section to a compiled assembler file: for every function in a section of its
// own, that section's address and the function's stack size from the compiler's stack-usage file.
#include <cstdint>
#include <map>
#include <string>

class StackSizeMerger
{
public:
    struct StackUsage
    {
        uint64_t size = 0;
        std::string section;
    };

    // Each reader takes the file's text; the readers that need a line's feed look for it.
    void readStackUsage(const std::string &text);
    void readCallGraph(const std::string &text);
    void readAssembler(const std::string &text);
    // The lines to append; problems go to standard error.
    std::string stackSizesSection();

    std::map<std::string, StackUsage> stackUsage;
    std::map<std::string, std::string> callGraph;

private:
    void matchSymbol(const std::string &symbol, const std::string &section);
    void moveEntry(const std::string &from, const std::string &to, const std::string &section);

    std::string currentSection;
};

// Runs the program over its arguments (program name first) and returns the exit status:
// 0 when the section was appended, also when some function went unmatched; 1 on usage and file
// errors.
int runStackSizeMerger(int argc, char **argv);
