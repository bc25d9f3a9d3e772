#pragma once
// Turns one line of a tool's output into a Bookmark. The build log and the builders own one per
// tool run; the toolchains, the script player and the build engine supply the subclasses.
#include <QString>

class Bookmark;

namespace Diagnostics {
// Which tool's output a parser reads, from the base name of the tool's program.
enum GeneratorID {
    OtherTool = 0,
    CompilerC = 1,      // "cc1"
    CompilerCpp = 2,    // "cc1plus"
    Assembler = 3,      // "as"
    DriverC = 4,        // ends in "gcc"
    DriverCpp = 5,      // ends in "g++"
    Linker = 6,         // "ld"
    Clang = 7,          // "clang"
    IARAssembler = 8,   // "iasmarm"
    IARCompiler = 9,    // "iccarm"
    IARLinker = 10,     // "ilinkarm"
    LTOBridge = 11      // "ltobridge"
};
} // namespace Diagnostics

class DiagnosticParser
{
public:
    virtual ~DiagnosticParser();
    // Fills the bookmark and answers whether the line is a diagnostic.
    virtual bool parse(const QString &line, Bookmark &bookmark, bool isErrorOutput) = 0;
    // Whether the line is dropped before it is parsed.
    virtual bool ignoreLine(const QString &line);
    // Relative file names in the output are resolved against this directory.
    virtual void setDirectory(const QString &directory);

    // The tool about to run: its name and its kind (classifyTool).
    void setToolName(const QString &toolBaseName);

    const QString &directory() const { return workingDirectory; }
    const QString &toolName() const { return tool; }
    Diagnostics::GeneratorID generator() const { return generatorId; }

protected:
    QString workingDirectory;
    QString tool;
    Diagnostics::GeneratorID generatorId = Diagnostics::OtherTool;
};
