#pragma once
// One symbol or section of an ELF program file as the symbol windows list it, with its source
// file and line filled from the file's debug information when first asked for.
#include "settings/ObjectFileInformation.h"

class ElfDwarfFile;
class ElfSymbol;

class ELFSymbolInformation : public SymbolInformation
{
public:
    enum Storage { Code, ReadOnlyData, Data };

    ELFSymbolInformation(ElfDwarfFile *file, ElfSymbol *symbol, int kind, const QString &name, uint64_t start,
                         uint32_t size, const QString &section, bool isLocal, Storage storage);

    // Fills the source file and line from the debug information, once: a function's from the line
    // table at its start, a data object's from its declaration.
    void loadDetails();
    QString sourceFile() const override;
    int line() const override;
    int stackUsage() override;
    bool isSectionEntry() const override { return kindCode == Section; }

    ElfDwarfFile *file;
    // Null for a section entry.
    ElfSymbol *symbol;
    Storage storage;

private:
    // A data object's declaration in the debug information.
    void loadDeclaration();

    bool detailsLoaded = false;
};
