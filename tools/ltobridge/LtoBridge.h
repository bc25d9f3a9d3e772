#pragma once
// ltobridge: the link-time code generation of a Clang link. Hands the link's bitcode modules to
// LLVM's libLTO, tells it which symbols the native side still needs (pulling archive members as
// the linker would), writes the generated object and the list of inputs for the final link.
#include "LtoLibrary.h"
#include "NativeSymbolTables.h"

#include <QStringList>
#include <memory>
#include <vector>

class LtoBridge
{
public:
    // The exit status; messages go to standard error.
    int run(int argc, char *argv[]);

    // The code-generator option text for the options given.
    QString codeGeneratorOptions() const;

private:
    // The index of the library path, or 0 when options run to the end.
    int parseOptions(int argc, char *argv[]);
    // `scriptDepth` counts the library scripts that named the input; 0 for the link's own inputs.
    bool readInput(const QString &name, LtoLibrary::CodeGenerator generator, int scriptDepth);
    void addModule(const QString &name, const QByteArray &bytes, LtoLibrary::CodeGenerator generator);
    QStringList symbolsToPreserve();
    bool hasIrStrongDefinition(const QString &name);

    LtoLibrary lto;
    // Kept until the code generator that linked them is gone.
    std::vector<std::unique_ptr<LtoOwned<LtoLibrary::Module>>> modules;
    NativeSymbolTables native;
    LinkSymbolTable irStrong, irWeak, irUndefined;
    QStringList finalLink;
    bool dataSections = false, functionSections = false, hardFloat = false;
    bool debug = false, disableInlining = false, assembly = false, stackOverflowCheck = false;
    bool hasExtraOptions = false;
    QString cpu, optimisation = QStringLiteral("-O0"), extraOptions;
};

int runLtoBridge(int argc, char *argv[]);
