/*
 * Delegates the whole import to the shared Ninja importer, and a plug-in entry point creates the
 * reader that does so.
 */
#include "CMakeNinjaReader.h"

#include <ImportPluginExports.h>
#include <NinjaImporter.h>

QString CMakeNinjaReader::importProject(const QString &fileName, QString &error)
{
    return NinjaImporter().importNinjaBuild(callbacks, fileName, QLatin1String("build"), QLatin1String("all"), error);
}

ImportProject *mkImporter(ImportProjectHelperFunctions *callbacks, const QString &)
{
    return new CMakeNinjaReader(callbacks);
}
