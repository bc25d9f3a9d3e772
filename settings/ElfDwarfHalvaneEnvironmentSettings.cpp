#include "ElfDwarfHalvaneEnvironmentSettings.h"
#include "EnvironmentPropertyValue.h"
#include "PropertyClass.h"
#include "PropertyType.h"

namespace {
const BuiltinEnvironmentKey keys[] = {
    {"ElfDwarf/Environment/Executable File Extensions", PropertyType::StringList, 0, 0, nullptr, nullptr, nullptr, 0},
    {"ElfDwarf/Environment/Archive File Extensions", PropertyType::StringList, 0, 0, nullptr, nullptr, nullptr, 0},
    {"ElfDwarf/Environment/Object File Extensions", PropertyType::StringList, 0, 0, nullptr, nullptr, nullptr, 0},
    {"ElfDwarf/Environment/Show ELF Header", PropertyType::Boolean, 0, 0, nullptr, nullptr, nullptr, 0},
    {"ElfDwarf/Environment/Use Objdump For Disassembly", PropertyType::Boolean, 0, 0, nullptr, nullptr, nullptr, 0},
};
}

ElfDwarfHalvaneEnvironmentSettings::ElfDwarfHalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory,
    const QString &releaseUserDirectory, const QStringList &textEncodingNames)
    : HalvaneEnvironmentSettings(startSaveTimer, rootUserDirectory, releaseUserDirectory, textEncodingNames)
{
    createBuiltins(keys);
    // Without extensions the IDE would register empty file groups.
    for (const auto &list : {std::pair<const char *, const char *>{"Executable", "elf;axf;exe"}, {"Archive", "a"},
                             {"Object", "o;obj"}})
        builtinValue(QStringLiteral("ElfDwarf/Environment/%1 File Extensions").arg(QLatin1String(list.first)))
            ->propertyClass()
            ->setDefaultValue(QLatin1String(list.second));
}
