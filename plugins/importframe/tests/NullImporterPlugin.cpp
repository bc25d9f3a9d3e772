// A plug-in whose `mkImporter` makes no importer, as a plug-in that cannot start its importer does.
#include <ImportPluginExports.h>

ImportProject *mkImporter(ImportProjectHelperFunctions *, const QString &)
{
    return nullptr;
}
