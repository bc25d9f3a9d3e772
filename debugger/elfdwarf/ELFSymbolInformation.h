#pragma once
// One symbol or section of an ELF program file as the symbol windows list it, with its source
// file, line and C type text filled from the file's debug information when first asked for.
#include "settings/ObjectFileInformation.h"

class DwarfCompilationUnit;
class DwarfDebuggingInformationEntry;
class ElfDwarfFile;
class Path;
class ElfSymbol;

class ELFSymbolInformation : public SymbolInformation
{
public:
    enum Storage { Code, ReadOnlyData, Data };

    // The stack usage starts unknown; what the readers know of the rest they pass, the details come
    // from the debug information when first asked for.
    ELFSymbolInformation(ElfDwarfFile *file, ElfSymbol *symbol, int kind, const QString &name, uint64_t start,
                         uint32_t size, const QString &typeText, const QString &section, const QString &sourceFile,
                         int line, bool isLocal, Storage storage = Code);

    // Fills the details from the debug information, once: a function's source position from the
    // line row at its start, else from its declaration; a data object's from its declaration.
    void loadDetails();
    QString fileName() const override;
    int line() const override;
    QString typeText() const override;
    // The stack usage is asked of the file once; stackUsage computes it, the text takes only a
    // size already known, and whichever runs first decides.
    int stackUsage() override;
    QString stackUsageText() override;
    using SymbolInformation::formatAddress;
    // "0x" and the address in 8 lowercase digits (its low 32 bits) for a 32-bit file, else 16.
    QString formatAddress(uint64_t address) const override;
    bool isSectionEntry() const override { return kindCode == Section; }

    ElfDwarfFile *file;
    // Null for a section entry.
    ElfSymbol *elfSymbol;
    Storage storage;

private:
    // The entry's declared file (under its unit's compilation directory when relative) and line.
    void loadDeclaration(DwarfDebuggingInformationEntry *entry);
    QString underCompilationDirectory(DwarfCompilationUnit *unit, const Path &path) const;
    void computeTypeText(DwarfDebuggingInformationEntry *entry);

    int storedStackUsage(bool compute);

    bool detailsLoaded = false;
    bool typeTextDone = false;
    bool stackUsageDone = false;
};
