#pragma once
// Opening, closing, deleting and including host files. Every open file is an input source of the
// interpreter; contents are only ever read by including them, so the read and write words do
// nothing.
#include "ForthWord.h"

FORTH_WORD(FRO)
FORTH_WORD(FWO)
FORTH_WORD(FRW)
FORTH_WORD(FBin)
FORTH_WORD(FOpenFile)
FORTH_WORD(FCreateFile)
FORTH_WORD(FCloseFile)
FORTH_WORD(FDeleteFile)
FORTH_WORD(FFilePosition)
FORTH_WORD(FIncludeFile)
FORTH_WORD(FInclude)
FORTH_WORD(FIncluded)
FORTH_WORD(FRepositionFile)

// The content words that exist but touch neither stack nor file.
class FileContentWord : public pcode
{
public:
    void execute(ForthInterpreter &) override {}
};

#define FORTH_FILE_CONTENT_WORD(Class)                                                                                 \
    class Class : public FileContentWord                                                                               \
    {                                                                                                                  \
    };

FORTH_FILE_CONTENT_WORD(FReadFile)
FORTH_FILE_CONTENT_WORD(FReadLine)
FORTH_FILE_CONTENT_WORD(FWriteFile)
FORTH_FILE_CONTENT_WORD(FWriteLine)
FORTH_FILE_CONTENT_WORD(FResizeFile)
