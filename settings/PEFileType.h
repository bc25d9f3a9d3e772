#pragma once
// DOS and Windows executables ("Executable File"), recognised by their "MZ" and "PE" headers.
#include "FileType.h"

class PEFileType : public FileType
{
public:
    PEFileType(int actions, int defaultActions, int textFlag, FileTypeHandler *handler);

    bool matchesContent(const Path &path) const override;
};
