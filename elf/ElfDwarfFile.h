#pragma once
// A program file under debug: one ELF image with its DWARF data, shared through the program-file
// cache by the debugger, the loader and the views. As a load file it gives the loader the program
// or section images, displaced by the project's load offset below its relocation limit.
#include "ElfStackData.h"
#include "LazyDwarfFile.h"
#include "base/core/Path.h"
#include "base/loadfile/LoadFileInterface.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class DwarfFile;
class ElfFile;
class ElfSymbol;

class ElfDwarfFile : public LoadFileInterface, public ElfStackData
{
public:
    explicit ElfDwarfFile(const Path &path);
    ~ElfDwarfFile() override;

    // Throws HException when the file cannot be read or is not an ELF file.
    void open(bool loadDwarf, uint64_t loadOffset, bool skipAddressRanges, bool skipCallFrames, bool loadSections,
              uint64_t relocationLimit);
    // Gives a file opened without its DWARF data that data, read at its first use.
    void loadDwarf(bool skipAddressRanges, bool skipCallFrames);

    bool hasEntryPoint() const override { return true; }
    void setEntryPoint(uint64_t) override {}
    uint64_t entryPoint() const override;
    bool hasAddresses() const override { return true; }
    void setLoadAddress(uint64_t) override {}
    bool hasDebugInformation() const override { return true; }
    uint64_t debugLoadAddress() const override { return loadOffsetFor(0); }

    // The displacement of an address: none at or above a non-zero relocation limit.
    uint64_t loadOffsetFor(uint64_t address) const;
    uint64_t displaced(uint64_t address) const { return address + loadOffsetFor(address); }
    void describe(QStringList &lines) const;

    // Image reads by virtual address; all ones (or -1) where no program holds the bytes.
    int32_t readByte(uint64_t address) const;
    int32_t readHalfword(uint64_t address) const;
    uint32_t readWord(uint64_t address) const;
    uint64_t readValue(uint64_t address, uint32_t length) const;

    // Stack bytes of a function; 0xFFFFFFFF when unknown.
    uint32_t stackUsage(ElfSymbol *symbol, bool compute);
    // The calls made from one function, the first call of each called symbol.
    void callSitesInSymbol(const ElfSymbol *symbol, std::vector<CallSite> &output) const;

    Path path;
    std::unique_ptr<ElfFile> elf;
    LazyDwarfFile dwarf;
    bool loadSections = false;

protected:
    bool readSections() override;
    virtual ElfFile *createElfFile(uint64_t loadOffset, uint64_t relocationLimit);
    virtual DwarfFile *createDwarfFile(bool bigEndian, bool elf32);

private:
    void readProgramSections();
    void readElfSections();
    void readRelocatedPrograms();

    // Relocated program copies; the load sections refer to them.
    std::vector<std::vector<uint8_t>> relocatedImages;
};

// Whether a file begins with the ELF magic; elf64 tells its class then.
bool isElfFile(const Path &path, bool &elf64);
