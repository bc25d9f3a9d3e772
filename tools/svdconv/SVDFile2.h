#pragma once
// The register description svdconv builds and writes: descriptions are kept on one line.
#include "CortexMSVDFile.h"

class SVDFile2 : public CortexMSVDFile
{
public:
    using CortexMSVDFile::CortexMSVDFile;
    // White space trimmed and every inner run made one blank; "\n" stays as written.
    void formatDescription(QByteArray &text) override;
};
