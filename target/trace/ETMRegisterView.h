#pragma once
// Builds the register view of an identified ETM of architecture v1 to v3: which registers the
// unit has and how their bit fields read, from its version and configuration.
#include "DebuggerRegister.h"
#include "ETMRegisterField.h"

#include <vector>

class ARMETMInterface;

class ETMRegisterView
{
public:
    static constexpr uint32_t RegisterViewTag = 0x910;

    explicit ETMRegisterView(const ARMETMInterface &etm);

    DebuggerRegisterList build();

private:
    using Values = std::vector<std::pair<uint32_t, QString>>;

    // A field that units above a version have.
    struct VersionedField
    {
        int above;
        const char *name;
        unsigned low, width;
    };

    void field(const QString &name, unsigned low, unsigned width, const Values &values = {});
    void versionedFields(std::initializer_list<VersionedField> list);
    void pairedBits(const QString &first, const QString &second, int count, unsigned offset);
    void numberedBits(const QString &name, int count, unsigned firstBit);
    void eventFields();
    void entry(int index, const QString &name, bool readOnly = false);
    void buildResources();
    void controlRegister();
    void configurationRegisters();
    void filterRegisters();
    void comparatorRegisters();
    void counterAndSequencerRegisters();
    void identificationRegisters();
    Values portSizes() const;

    const ARMETMInterface &etm;
    const int version;
    const int pairs;
    Values resources;
    std::vector<ETMRegisterField> scratch;
    DebuggerRegisterList entries;
};
