#pragma once
// The File > Import Project commands: which plug-in each variant loads and how its file dialog asks.
#include <QString>

struct ImportPlugin
{
    const char *variant;
    const char *caption;
    const char *filter;
    // Below the installation directory, with macros.
    const char *path;
};

// The row for the variant: "Eclipse", "GPDSC", "IAR", any text beginning with "Keil", "Ninja";
// null for any other.
const ImportPlugin *importPluginFor(const QString &variant);
