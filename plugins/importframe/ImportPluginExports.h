#pragma once
// The exports of a project-import plug-in. The frame defines `delImporter` and the icon-theme flag;
// each plug-in defines `mkImporter` for its own importer class.
// The host unloads a plug-in after its import and keeps the texts it was given, so plug-ins hand it
// no QStringLiteral (whose data lives in the plug-in's image): QLatin1String texts are copied.
#include <ImportProject.h>

#define QUENMARK_IMPORT_EXPORT extern "C" __attribute__((visibility("default")))

QUENMARK_IMPORT_EXPORT ImportProject *mkImporter(ImportProjectHelperFunctions *callbacks, const QString &variant);
QUENMARK_IMPORT_EXPORT void delImporter(ImportProject *importer);
// The host's icon theme; the importers do not consult it.
QUENMARK_IMPORT_EXPORT bool g_darkIconThemeEnabled;
