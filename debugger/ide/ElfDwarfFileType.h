#pragma once
// The file type of ELF executables and object files: a file is one when it begins with the ELF magic.
#include "settings/FileType.h"

class ElfDwarfFileType : public FileType
{
public:
    using FileType::FileType;
    bool matchesContent(const Path &path) const override;
};
