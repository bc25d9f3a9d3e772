/*
 * Picks file, line and column out of a line of tool output, and maps program names to generator
 * ids. parseLocation finds where the path starts, cuts it at the next colon and lets readNumber
 * move its pointer over the digits, so the caller can go on with the message from the returned
 * position.
 */
#include "DiagnosticLocation.h"
#include "DiagnosticParser.h"

#include <cstring>

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number that stops growing before it could overflow; digits past that are skipped.
int readNumber(const char *&at)
{
    // The last step starts below 100000000, so the result is at most 999999999 and fits an int:
    // "12345678901" gives 123456789.
    long long value = 0;
    for (; isDigit(*at); ++at)
        if (value < 100000000)
            value = value * 10 + (*at - '0');
    return int(value);
}
} // namespace

const char *findColon(const char *text)
{
    // The text must not be null; parseLocation checks that before calling.
    return std::strchr(text, ':');
}

// "from ./a.c:12:5: error" gives "./a.c", 12 and 5, and returns the position of ": error".
const char *parseLocation(const char *text, QString &path, int &line, int &column)
{
    line = -1;
    column = -1;
    path.clear();
    if (!text)
        return nullptr;
    const char *start = text;
    for (const char *at = text; *at; ++at)
        if ((at == text || at[-1] == ' ') && (*at == '/' || (at[0] == '.' && at[1] == '/'))) {
            start = at;
            break;
        }
    const char *colon = findColon(start);
    if (!colon)
        return nullptr;
    path = QString::fromUtf8(start, int(colon - start));
    const char *at = colon + 1;
    if (!isDigit(*at))
        return at;
    line = readNumber(at);
    // The colon is taken only when a digit follows, so in "a.c:12: error" it stays in the rest.
    if (at[0] == ':' && isDigit(at[1])) {
        ++at;
        column = readNumber(at);
    }
    return at;
}

int classifyTool(const QString &name)
{
    using namespace Diagnostics;
    struct Rule
    {
        const char *text;
        bool suffix;
        GeneratorID kind;
    };
    // In this order: the suffix tests come before "ld" and "clang", so "clang++" is a C++ driver.
    static const Rule rules[] = {{"cc1", false, CompilerC},        {"cc1plus", false, CompilerCpp},
                                 {"as", false, Assembler},         {"gcc", true, DriverC},
                                 {"g++", true, DriverCpp},         {"ld", false, Linker},
                                 {"clang", false, Clang},          {"iasmarm", false, IARAssembler},
                                 {"iccarm", false, IARCompiler},   {"ilinkarm", false, IARLinker},
                                 {"ltobridge", false, LTOBridge}};
    for (const Rule &rule : rules)
        if (rule.suffix ? name.endsWith(QLatin1String(rule.text)) : name == QLatin1String(rule.text))
            return rule.kind;
    return OtherTool;
}
