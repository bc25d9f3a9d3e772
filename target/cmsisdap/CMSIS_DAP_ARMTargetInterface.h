#pragma once
// A hardware target through a CMSIS-DAP probe: the first present probe (or the one whose serial
// the connection names), over its bulk interface when it has one, else over HID reports.
#include "target/hardware/TaviskARMTargetInterface.h"

class CMSIS_DAP_ARMTargetInterface : public TaviskARMTargetInterface
{
public:
    CMSIS_DAP_ARMTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    ~CMSIS_DAP_ARMTargetInterface() override;

    QString implementation() override;
    void openAdapter(const QString &connection) override;
    void closeAdapter() override;
    // Compares block reads: the probe pipelines those, while a pushed verify costs it a transfer a word.
    bool verifyMemory(uint32_t address, uint32_t length, const uint8_t *data) override;

private:
    bool open = false;
};
