/*
 * Frees importers and holds the icon-theme flag, initially false.
 */
#include "ImportPluginExports.h"

bool g_darkIconThemeEnabled = false;

void delImporter(ImportProject *importer)
{
    delete importer;
}
