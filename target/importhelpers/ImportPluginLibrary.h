#pragma once
// A project-import plug-in loaded for one import, with its two exports bound; unloaded with the
// object, after the importer it made was given back.
#include <QString>

class ImportProject;
class ImportProjectHelperFunctions;

class ImportPluginLibrary
{
public:
    // Lazy binding; on failure `loadError` holds the loader's text.
    explicit ImportPluginLibrary(const QString &path);
    ImportPluginLibrary(const ImportPluginLibrary &) = delete;
    ImportPluginLibrary &operator=(const ImportPluginLibrary &) = delete;
    ~ImportPluginLibrary();

    bool isLoaded() const { return handle != nullptr; }
    QString loadError() const { return error; }
    // Null when the plug-in lacks its exports or makes none.
    ImportProject *makeImporter(ImportProjectHelperFunctions *callbacks, const QString &variant);
    void deleteImporter(ImportProject *importer);

private:
    void *handle = nullptr;
    QString error;
};
