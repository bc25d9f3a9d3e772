#pragma once
// The trace options of an ARM target's project (interface, port, ETM, ITM, DWT and MTB settings),
// read for the target's own configuration, and the filter that greys out the options the chosen
// kind of trace does not use.
#include <QString>
#include <cstdint>

class ARMTargetInterface;
class ProjectElement;
class ProjectSystem;
class PropertyValueList;
class StandardProjectSystem;

class ARMTargetTraceInterface
{
public:
    explicit ARMTargetTraceInterface(ARMTargetInterface *target);

    QString traceInterfaceType();
    unsigned swoSpeed();
    unsigned traceClockSpeed();
    // 1 to 32 bits, 0 for a text that names no width.
    unsigned tracePortSize();
    unsigned etmTraceId();
    bool etmGlobalTimestampingEnable();
    unsigned itmTraceId();
    uint32_t itmStimulusPortEnable();
    uint32_t itmStimulusPortPrivilege();
    // -1 for none.
    int itmStimulusPortDisplay();
    bool itmTimestampingEnable(bool &local);
    unsigned dwtPCSamplingEnable();
    bool dwtTraceExceptions();
    bool dwtDataTracePC();
    uint32_t mtbRamAddress();
    unsigned mtbRamSize();

    // Adds the trace rows to the project system for ARM projects, not listed.
    static void registerProjectProperties(ProjectSystem *projectSystem);
    // Marks read-only the trace rows among the values that the chosen trace kind does not use.
    static void filterTraceProperties(StandardProjectSystem *projectSystem, ProjectElement *element,
                                      const QString &configuration, PropertyValueList &values);

private:
    QString row(const char *name);
    unsigned decimal(const char *name);
    uint32_t hexadecimal(const char *name);

    ARMTargetInterface *target;
};
