#include "ARMHardwareTargetInterface.h"

void ARMHardwareTargetInterface::clearTrace() {}
void ARMHardwareTargetInterface::setTraceEnabled(bool) {}
bool ARMHardwareTargetInterface::traceEnabled() { return false; }
int ARMHardwareTargetInterface::traceStreamCount() { return 0; }
QString ARMHardwareTargetInterface::traceStreamName(int, unsigned &) { return QString(); }
void ARMHardwareTargetInterface::rewindTrace() {}
const void *ARMHardwareTargetInterface::nextTraceRecord() { return nullptr; }
unsigned ARMHardwareTargetInterface::traceCapabilities() { return 0; }
void ARMHardwareTargetInterface::resetExecutionCounts() {}
void ARMHardwareTargetInterface::firstExecutionCount() {}
bool ARMHardwareTargetInterface::nextExecutionCount(uint64_t &, uint64_t &) { return false; }
uint64_t ARMHardwareTargetInterface::executionCountTotal() { return 0; }
void ARMHardwareTargetInterface::clearTraceRecords() {}
void ARMHardwareTargetInterface::initializeTrace() {}
void ARMHardwareTargetInterface::startTraceCapture() {}
void ARMHardwareTargetInterface::stopTraceCapture() {}
void ARMHardwareTargetInterface::restartTrace() {}
void ARMHardwareTargetInterface::decodeTrace() {}
unsigned ARMHardwareTargetInterface::autoSWOSpeed(unsigned) { return 0; }
