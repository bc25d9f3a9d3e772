/*
 * Finds the plug-in row of an import variant by searching a constant table; the pointer it returns
 * refers to static storage, so callers must not free it.
 */
#include "ImportPlugins.h"

namespace {
// The Keil row must stay at index 3, because the lookup recognises it by position.
const ImportPlugin kPlugins[] = {
    {"Eclipse", "Eclipse Project", "Eclipse (.project)", "/bin/eclipsereader$(HostDLL)"},
    {"GPDSC", "CMSIS Project", "CMSIS (*.cpdsc *.gpdsc *.cprj)",
     "/bin/gpdscreader$(HostDLL)"},
    {"IAR", "IAR EWARM", "IAR EWARM (*.ewp *.eww)", "/bin/iarreader$(HostDLL)"},
    {"Keil ARMCC", "Keil MDK", "Keil MDK (*.uvproj *.uvprojx *.uvmpw)",
     "/bin/keilreader$(HostDLL)"},
    {"Ninja", "CMake Generated Ninja", "Ninja (*.ninja)", "/bin/cmakeninjareader$(HostDLL)"},
};
} // namespace

const ImportPlugin *importPluginFor(const QString &variant)
{
    for (const ImportPlugin &plugin : kPlugins) {
        // Both Keil variants load the same plug-in, which tells them apart.
        const bool keil = &plugin == &kPlugins[3];
        // "Keil MDK" finds the row named "Keil ARMCC" by its prefix; the other rows need an exact,
        // case-sensitive match.
        if (keil ? variant.startsWith(QLatin1String("Keil")) : variant == QLatin1String(plugin.variant))
            return &plugin;
    }
    return nullptr;
}
