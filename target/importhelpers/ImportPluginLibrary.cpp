/*
 * Loads a plug-in's shared library and looks its exports up by name at each call instead of
 * keeping the pointers.
 */
#include "ImportPluginLibrary.h"
#include "ImportPluginEntryPoints.h"

#include "base/qtx/SharedLibraries.h"

ImportPluginLibrary::ImportPluginLibrary(const QString &path)
    : handle(QTx::loadLibrary(path.toLocal8Bit().constData()))
{
    if (!handle)
        error = QString::fromLocal8Bit(QTx::libraryError());
}

ImportPluginLibrary::~ImportPluginLibrary()
{
    if (handle)
        QTx::unloadLibrary(handle);
}

ImportProject *ImportPluginLibrary::makeImporter(ImportProjectHelperFunctions *callbacks, const QString &variant)
{
    auto make = reinterpret_cast<MkImporterFunction>(QTx::resolveSymbol(handle, kMkImporterSymbol));
    // Both exports must resolve before an importer is made, which is what lets deleteImporter call
    // its symbol unchecked for an importer that came from here.
    return make && QTx::resolveSymbol(handle, kDelImporterSymbol) ? make(callbacks, variant) : nullptr;
}

void ImportPluginLibrary::deleteImporter(ImportProject *importer)
{
    reinterpret_cast<DelImporterFunction>(QTx::resolveSymbol(handle, kDelImporterSymbol))(importer);
}
