#pragma once
// The two exports of a project-import plug-in, as the host resolves them by name.
#include <QString>

class ImportProject;
class ImportProjectHelperFunctions;

// Null means failure; the variant is the text of the host's command ("GPDSC", "Keil ARMCC", ...).
using MkImporterFunction = ImportProject *(*)(ImportProjectHelperFunctions *callbacks, const QString &variant);
// Destroys an importer made by the same plug-in; null is ignored.
using DelImporterFunction = void (*)(ImportProject *importer);

constexpr const char *kMkImporterSymbol = "mkImporter";
constexpr const char *kDelImporterSymbol = "delImporter";
