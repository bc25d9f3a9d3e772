#include "GenericPluginAccess.h"

#include "PluginCoreTypes.h"
#include "PluginText.h"

#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

bool GenericPluginAccess::reportedTo(TargetInterfaceHelperFunctions *helper, bool ok)
{
    if (!ok && helper)
        helper->error(pluginText(plugin->getLastError()));
    return ok;
}

void GenericPluginAccess::selectDeviceOf(ARMHardwareTargetInterface *target)
{
    const QByteArray name =
        (target->deviceType().isEmpty() ? target->hardwareDeviceName() : target->deviceType()).toLocal8Bit();
    identificationCode = plugin->selectDevice(
        name.constData(), pluginCoreType(target->coreType()), !target->memoryBigEndian(),
        TargetInterface::jtagPadPostIR(target), TargetInterface::jtagPadPreIR(target),
        TargetInterface::jtagPadPostDR(target), TargetInterface::jtagPadPreDR(target));
}

void GenericPluginAccess::idleClock()
{
    unsigned char tdi = 0, tms = 0, tdo = 0;
    plugin->cycleJTAG(&tdi, &tms, &tdo, 1);
}

bool GenericPluginAccess::readPluginCoprocessor(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value)
{
    return plugin->readCPRegister(unsigned(coprocessor), unsigned(crn), unsigned(crm), unsigned(opc1), unsigned(opc2),
                                  &value);
}

bool GenericPluginAccess::writePluginCoprocessor(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value)
{
    return plugin->writeCPRegister(unsigned(coprocessor), unsigned(crn), unsigned(crm), unsigned(opc1), unsigned(opc2),
                                   value);
}

bool GenericPluginAccess::pollDCC()
{
    dccPeekValid = plugin->readDCCWords(1, &dccPeekWord, 0);
    return dccPeekValid;
}

bool GenericPluginAccess::readDCC(uint32_t count, uint32_t *words, uint32_t timeout)
{
    if (dccPeekValid && count) {
        *words++ = dccPeekWord;
        --count;
        dccPeekValid = false;
    }
    return !count || plugin->readDCCWords(count, words, timeout);
}
