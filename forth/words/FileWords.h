#pragma once
// Opening, closing, deleting and including host files. Every open file is an input source of the
// interpreter; contents are only ever read by including them, so the read and write words do
// nothing.
#include "ForthWord.h"

class FRO : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FWO : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FRW : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FBin : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FOpenFile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FCreateFile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FCloseFile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FDeleteFile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FFilePosition : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FIncludeFile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FInclude : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FIncluded : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FRepositionFile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// The content words that exist but touch neither stack nor file.
class FileContentWord : public pcode
{
public:
    void execute(ForthInterpreter &) override {}
};

class FReadFile : public FileContentWord
{
};

class FReadLine : public FileContentWord
{
};

class FWriteFile : public FileContentWord
{
};

class FWriteLine : public FileContentWord
{
};

class FResizeFile : public FileContentWord
{
};

