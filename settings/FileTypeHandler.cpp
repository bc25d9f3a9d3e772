#include "FileTypeHandler.h"

FileTypeHandler::~FileTypeHandler() = default;

void *FileTypeHandler::onFileView(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}

void *FileTypeHandler::onFileDisassemble(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}

void *FileTypeHandler::onFileOpenOther(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}

void *FileTypeHandler::onFileEdit(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}

void *FileTypeHandler::onFileLoad(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}

void *FileTypeHandler::onFileRun(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}

void *FileTypeHandler::onFileCompile(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}

void *FileTypeHandler::onFileBuild(FileType *, const Path &, XMLElement *)
{
    return nullptr;
}
