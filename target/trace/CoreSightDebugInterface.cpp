#include "CoreSightDebugInterface.h"

CoreSightDebugInterface::CoreSightDebugInterface(ARMHardwareTargetInterface *owner) : ARMDebugInterface(owner) {}
CoreSightDebugInterface::~CoreSightDebugInterface() = default;
bool CoreSightDebugInterface::readCoreDebugRegister(uint32_t, uint32_t &) { return false; }
bool CoreSightDebugInterface::writeCoreDebugRegister(uint32_t, uint32_t) { return false; }
uint32_t CoreSightDebugInterface::readETBRegister(uint32_t) { return 0; }
void CoreSightDebugInterface::readETBRAM(uint32_t, uint32_t *) {}
void CoreSightDebugInterface::writeETBRegister(uint32_t, uint32_t) {}
bool CoreSightDebugInterface::etbIsCoreSightETB() const { return coreSightETB; }
bool CoreSightDebugInterface::etbIsTMC() const { return !coreSightETB; }
bool CoreSightDebugInterface::readDebugWords(uint32_t address, uint32_t count, uint32_t *words) { return readWords(address, count, words); }
bool CoreSightDebugInterface::writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words) { return writeWords(address, count, words); }
bool CoreSightDebugInterface::readDebugWordsRepeated(uint32_t, uint32_t, uint32_t *) { return false; }
uint32_t CoreSightDebugInterface::readETMRegister(int) { return 0; }
void CoreSightDebugInterface::writeETMRegister(int, uint32_t) {}
bool CoreSightDebugInterface::etmTraceEnabled() { return false; }
bool CoreSightDebugInterface::usesETB() { return false; }
bool CoreSightDebugInterface::itmTraceEnabled() { return false; }
bool CoreSightDebugInterface::usesCoreSightITM() { return false; }
bool CoreSightDebugInterface::usesMTB() { return false; }
bool CoreSightDebugInterface::hasMTBDWT() { return false; }
void CoreSightDebugInterface::registerScriptFunctions(ESContext *c, ESObjectRecord *o) { ARMDebugInterface::registerScriptFunctions(c, o); }
void CoreSightDebugInterface::callScriptFunction(ESContext *c, const TargetScriptCall &call, int id, ESValue *r) { ARMDebugInterface::callScriptFunction(c, call, id, r); }
bool CoreSightDebugInterface::usesSoftwareITMDecoding() const { return false; }
uint32_t CoreSightDebugInterface::readRegister(int) { return 0; }
void CoreSightDebugInterface::writeRegister(int, uint32_t) {}
void CoreSightDebugInterface::readData(int, uint32_t *) {}
bool CoreSightDebugInterface::isCoreSight() const { return true; }
bool CoreSightDebugInterface::isTraceMemoryController() const { return false; }
void CoreSightDebugInterface::logDPIDR(uint32_t) {}
void CoreSightDebugInterface::logAccessPort(unsigned, uint32_t, uint32_t &, uint32_t &) {}
void CoreSightDebugInterface::walkROMTable(uint32_t, int) {}
void CoreSightDebugInterface::identifyComponent(uint32_t, int) {}
#define COMPONENT(Name, base) \
    uint32_t CoreSightDebugInterface::read##Name##Register(uint32_t i) { return readComponentWord(base, i); } \
    void CoreSightDebugInterface::write##Name##Register(uint32_t i, uint32_t v) { writeComponentWord(base, i, v); }
COMPONENT(ITM, itmBase)
COMPONENT(Funnel, funnelBase)
COMPONENT(TPIU, tpiuBase)
COMPONENT(STM, stmBase)
COMPONENT(CTI, ctiBase)
COMPONENT(PMU, pmuBase)
COMPONENT(SWO, swoBase)
void CoreSightDebugInterface::setETMRegisterBit(int, int) {}
void CoreSightDebugInterface::clearETMRegisterBit(int, int) {}
void CoreSightDebugInterface::powerUpETMv4() {}
void CoreSightDebugInterface::stopETMv4() {}
void CoreSightDebugInterface::programETMv4(unsigned, bool) {}
QStringList CoreSightDebugInterface::componentViewNames() const { return {}; }
uint32_t CoreSightDebugInterface::componentBase(uint32_t) const { return 0; }
uint32_t CoreSightDebugInterface::readComponentWord(uint32_t base, uint32_t index)
{
    uint32_t value = 0;
    readDebugWords(base + 4 * index, 1, &value);
    return value;
}
void CoreSightDebugInterface::writeComponentWord(uint32_t base, uint32_t index, uint32_t value)
{
    writeDebugWords(base + 4 * index, 1, &value);
}
