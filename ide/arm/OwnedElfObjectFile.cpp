/*
 * Gives the base a raw pointer first, then moves ownership into the member.
 */
#include "OwnedElfObjectFile.h"

OwnedElfObjectFile::OwnedElfObjectFile(std::unique_ptr<ElfDwarfFile> file)
    : ElfDwarfObjectFileInterface(file.get()), program(std::move(file))
{
}
