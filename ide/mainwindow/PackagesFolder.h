#pragma once
// The packages folder as a setting or the command line names it, for the start-up and the options.
#include <QString>

class SystemMacros;

// The folder with its macros expanded. A macro left undefined would make a folder of that
// literal name in the working folder: then the result is empty and the refusal says why.
QString expandPackagesFolder(const SystemMacros &macros, const QString &folder, QString *refusal);
