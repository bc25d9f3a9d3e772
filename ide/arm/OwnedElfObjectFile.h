#pragma once
// An ELF program read from disk for the build's memory summary: the object-file view of the file
// together with the file it reads, which it owns.
#include <debugger/elfdwarf/ElfDwarfObjectFileInterface.h>
#include <debugger/programs/ElfDwarfFile.h>

#include <memory>

class OwnedElfObjectFile : public ElfDwarfObjectFileInterface
{
public:
    // Throws HException when the file cannot be read as ELF.
    OwnedElfObjectFile(std::unique_ptr<ElfDwarfFile> program);

private:
    std::unique_ptr<ElfDwarfFile> program;
};
