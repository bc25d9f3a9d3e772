#include "DiagnosticParser.h"

DiagnosticParser::~DiagnosticParser() = default;

bool DiagnosticParser::ignoreLine(const QString &)
{
    return false;
}

void DiagnosticParser::setDirectory(const QString &directory)
{
    workingDirectory = directory;
}

void DiagnosticParser::setTool(const QString &toolBaseName)
{
    tool = toolBaseName;
    generatorId = toolKindFromName(toolBaseName);
}

Diagnostics::GeneratorID DiagnosticParser::toolKindFromName(const QString &name)
{
    using namespace Diagnostics;
    struct Rule
    {
        const char *text;
        bool suffix;
        GeneratorID id;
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
            return rule.id;
    return OtherTool;
}
