#pragma once
// What the plug-in tests load and set: the installed plug-ins, the Kestrix library's test builds,
// a target property stored by name as the properties window stores it, and a program with the
// sections a linker makes.
#include "base/loadfile/StandardLoadFile.h"
#include "base/loadfile/StandardLoadFileSection.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/core/TargetInterface.h"

#include <QString>
#include <vector>

inline QString installedPlugin(const char *name)
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + name + ".so_x64";
}

inline QString kestrixLibrary(const char *variant)
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/../tests/kestrix/") + variant + "/libkestrixarm.so";
}

inline void storeProperty(TargetInterface &target, const QString &name, const QString &text)
{
    std::vector<PropertyValue *> values;
    target.properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass()->name() == name)
            value->setPropertyValue(text);
}

// Code (300 bytes of 0x5C), a section the project keeps out of loads (".keep", 100 bytes of 0x77),
// and a zero-initialised one without data (".bss", 25000 bytes).
class SectionsLoadFile : public StandardLoadFile
{
public:
    SectionsLoadFile(uint32_t code, uint32_t keep, uint32_t zeros) : at{code, keep, zeros} {}
    bool hasAddresses() const override { return true; }
    void setLoadAddress(uint64_t) override {}

protected:
    bool readSections() override
    {
        sectionList.add(new StandardLoadFileSection(".text", at[0], uint32_t(code.size()), code.data()));
        sectionList.add(new StandardLoadFileSection(".keep", at[1], uint32_t(kept.size()), kept.data()));
        sectionList.add(new StandardLoadFileSection(".bss", at[2], 25000, nullptr));
        return true;
    }

private:
    uint32_t at[3];
    std::vector<unsigned char> code = std::vector<unsigned char>(300, 0x5C), kept = std::vector<unsigned char>(100, 0x77);
};

// A program without sections: nothing to erase or program.
class EmptyLoadFile : public StandardLoadFile
{
public:
    bool hasAddresses() const override { return true; }
    void setLoadAddress(uint64_t) override {}

protected:
    bool readSections() override { return true; }
};
