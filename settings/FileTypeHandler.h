#pragma once
// Carries out the actions on files (the main window implements it); each operation gets the file
// type, the path and the project element of the file or null, and returns what it opened or null.
class FileType;
class Path;
class XMLElement;

class FileTypeHandler
{
public:
    virtual ~FileTypeHandler();

    virtual void *onFileView(FileType *type, const Path &path, XMLElement *element);
    virtual void *onFileDisassemble(FileType *type, const Path &path, XMLElement *element);
    // An operation without an action bit of its own.
    virtual void *onFileOpenOther(FileType *type, const Path &path, XMLElement *element);
    virtual void *onFileEdit(FileType *type, const Path &path, XMLElement *element);
    virtual void *onFileLoad(FileType *type, const Path &path, XMLElement *element);
    virtual void *onFileRun(FileType *type, const Path &path, XMLElement *element);
    virtual void *onFileCompile(FileType *type, const Path &path, XMLElement *element);
    virtual void *onFileBuild(FileType *type, const Path &path, XMLElement *element);
};
