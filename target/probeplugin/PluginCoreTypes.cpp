/*
 * Translates core numbers in two steps: a project core becomes a plug-in CoreType through a table,
 * and a CoreType becomes display text through a list of pairs. Both tables are constant, and
 * neither function fails: unknown input gets a fallback value.
 */
#include "PluginCoreTypes.h"

namespace {

struct CoreName {
    int type;
    const char *name;
};

// The numbers jump from 31 to 100, so entries are found by comparing the type, not by index.
const CoreName coreNames[] = {
    {0, "ARM7TDMI"}, {1, "ARM7TDMIS"}, {2, "ARM720T"}, {3, "ARM920T"}, {4, "ARM946ES"}, {5, "ARM966ES"},
    {6, "ARM968ES"}, {7, "ARM926EJS"}, {8, "ARM1136JS"}, {9, "ARM1136JFS"}, {10, "ARM1176JZS"},
    {11, "ARM1176JZFS"}, {12, "Cortex-R4"}, {13, "Cortex-R4F"}, {14, "Cortex-R5"}, {15, "Cortex-R7"},
    {16, "Cortex-R8"}, {17, "Cortex-R52"}, {18, "Cortex-A5"}, {19, "Cortex-A7"}, {20, "Cortex-A8"},
    {21, "Cortex-A9"}, {22, "Cortex-A15"}, {23, "Cortex-A17"}, {24, "Cortex-A32"}, {25, "Cortex-A35"},
    {26, "Cortex-A53"}, {27, "Cortex-A55"}, {28, "Cortex-A57"}, {29, "Cortex-A72"}, {30, "Cortex-A73"},
    {31, "Cortex-A75"}, {100, "Cortex-M0"}, {101, "Cortex-M0+"}, {102, "Cortex-M1"}, {103, "Cortex-M3"},
    {104, "Cortex-M4"}, {105, "Cortex-M7"}, {106, "Cortex-M23"}, {107, "Cortex-M33"}, {108, "Cortex-M55"},
    {109, "Cortex-M85"},
};

} // namespace

// Indexed by the project core minus one, in the order of the suite's ARM core names.
const unsigned char pluginCoreTypeTable[42] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,             // ARM7TDMI .. ARM1176JZF-S
    100, 101, 102, 106, 103, 107, 104, 108, 105, 109, // Cortex-M0 .. Cortex-M85
    12, 13, 14, 15, 16, 17,                           // Cortex-R4 .. Cortex-R52
    18, 19, 20, 21, 22, 23, 24, 25, 26, 1,            // Cortex-A5 .. Cortex-A53, Cortex-A55
    28, 29, 30, 31,                                   // Cortex-A57 .. Cortex-A75
};

ARMGenericDebugInterface::CoreType pluginCoreType(unsigned projectCore)
{
    // The table holds single bytes, so its sizeof is also its entry count. Zero must be caught
    // here, before the subtraction below wraps. As an example, project core 16 reads entry 15,
    // which is 106, the Cortex-M23.
    if (projectCore < 1 || projectCore > sizeof pluginCoreTypeTable)
        return ARMGenericDebugInterface::CoreType(1);
    return ARMGenericDebugInterface::CoreType(pluginCoreTypeTable[projectCore - 1]);
}

QString coreTypeName(int coreType)
{
    for (const CoreName &entry : coreNames)
        if (entry.type == coreType)
            return QString::fromLatin1(entry.name);
    return QStringLiteral("Unknown");
}
