#include "GenericPluginAccess.h"

#include "PluginCalls.h"

bool GenericPluginAccess::reportedTo(TargetInterfaceHelperFunctions *helper, bool ok)
{
    return PluginCalls::reported(plugin, helper, ok);
}

void GenericPluginAccess::selectDeviceOf(ARMHardwareTargetInterface *target)
{
    identificationCode = PluginCalls::selectDevice(plugin, target);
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
