#pragma once
// Makes load files from a type name or guesses the type from a file name; whoever creates a
// file releases it through the same factory.
#include <vector>

class LoadFileInterface;

// One row of the factory's type table; the texts are static.
struct LoadFileTypeInfo {
    const char *name;
    // Blank-separated file-name patterns for file dialogs.
    const char *filter;
    const char *description;
};

class LoadFileFactory
{
public:
    LoadFileFactory();
    virtual ~LoadFileFactory();
    // A reader of that type on the file, which it reads at once (its HException reaches the
    // caller); null without touching the file for a type it does not know or a null name.
    virtual LoadFileInterface *create(const char *fileName, const char *typeName);
    virtual void release(LoadFileInterface *file);
    // The type that a file name's extension suggests, or null.
    virtual const char *typeFromFileName(const char *fileName);

    std::vector<LoadFileTypeInfo> types;
};
