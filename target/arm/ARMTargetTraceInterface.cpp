#include "ARMTargetTraceInterface.h"

#include "ARMTargetInterface.h"

#include "settings/PropertyClass.h"
#include "target/options/TracePropertyClasses.h"
#include "settings/PropertyValue.h"
#include "settings/PropertyValueList.h"

#include <QSet>

ARMTargetTraceInterface::ARMTargetTraceInterface(ARMTargetInterface *target) : target(target) {}

QString ARMTargetTraceInterface::row(const char *name)
{
    return target->getProjectProperty(name, false);
}

unsigned ARMTargetTraceInterface::decimal(const char *name)
{
    return row(name).toUInt(nullptr, 10);
}

uint32_t ARMTargetTraceInterface::hexadecimal(const char *name)
{
    return row(name).toUInt(nullptr, 16);
}

QString ARMTargetTraceInterface::traceInterfaceType() { return row("arm_target_trace_interface_type"); }
unsigned ARMTargetTraceInterface::swoSpeed() { return decimal("arm_target_trace_SWO_speed"); }
unsigned ARMTargetTraceInterface::traceClockSpeed() { return decimal("arm_target_trace_clock_speed"); }

unsigned ARMTargetTraceInterface::tracePortSize()
{
    const QString text = row("arm_target_trace_port_size");
    for (unsigned bits : {1u, 2u, 4u, 8u, 16u, 24u, 32u})
        if (text == QString("%1-bit").arg(bits))
            return bits;
    return 0;
}

unsigned ARMTargetTraceInterface::etmTraceId() { return decimal("arm_target_etm_trace_id"); }

bool ARMTargetTraceInterface::etmGlobalTimestampingEnable()
{
    return row("arm_target_etm_global_timestamping_enable") == "Yes";
}

unsigned ARMTargetTraceInterface::itmTraceId() { return decimal("arm_target_itm_trace_id"); }
uint32_t ARMTargetTraceInterface::itmStimulusPortEnable() { return hexadecimal("arm_target_itm_stimulus_port_enable"); }

uint32_t ARMTargetTraceInterface::itmStimulusPortPrivilege()
{
    return hexadecimal("arm_target_itm_stimulus_port_privilege");
}

int ARMTargetTraceInterface::itmStimulusPortDisplay()
{
    return row("arm_target_itm_stimulus_port_display").toInt(nullptr, 10);
}

bool ARMTargetTraceInterface::itmTimestampingEnable(bool &local)
{
    // The row offers "Disable", not "Disabled": the table's reading of it knows both.
    const TracePropertyClasses::Timestamping mode =
        TracePropertyClasses::itmTimestamping(row("arm_target_itm_timestamping_enable"));
    if (mode == TracePropertyClasses::TimestampingOff)
        return false;
    local = mode == TracePropertyClasses::TimestampingLocal;
    return true;
}

unsigned ARMTargetTraceInterface::dwtPCSamplingEnable()
{
    const QString text = row("arm_target_dwt_PC_sampling_enable");
    return text == "Disabled" ? 0 : text.toUInt(nullptr, 10);
}

bool ARMTargetTraceInterface::dwtTraceExceptions() { return row("arm_target_dwt_trace_exceptions") == "Yes"; }
bool ARMTargetTraceInterface::dwtDataTracePC() { return row("arm_target_dwt_data_trace_PC") == "Yes"; }
uint32_t ARMTargetTraceInterface::mtbRamAddress() { return hexadecimal("arm_target_mtb_ram_address"); }

unsigned ARMTargetTraceInterface::mtbRamSize()
{
    const QString text = row("arm_target_mtb_ram_size");
    for (unsigned size = 16; size <= 32768; size *= 2)
        if (text == QString("%1 bytes").arg(size))
            return size;
    return 0;
}

void ARMTargetTraceInterface::registerProjectProperties(ProjectSystem *projectSystem)
{
    TracePropertyClasses::registerProjectProperties(projectSystem);
}

void ARMTargetTraceInterface::filterTraceProperties(StandardProjectSystem *, ProjectElement *, const QString &,
                                                    PropertyValueList &values)
{
    auto valueOf = [&](const char *name) -> PropertyValue * {
        for (PropertyValue *value : values)
            if (value->propertyClass() && value->propertyClass()->name() == name)
                return value;
        return nullptr;
    };
    QString kind = valueOf("arm_target_trace_interface_type") ? valueOf("arm_target_trace_interface_type")->value()
                                                             : QString();
    if (kind == "None") {
        const PropertyValue *libraryIO = valueOf("LIBRARY_IO_TYPE");
        if (libraryIO && libraryIO->value().startsWith("SWO"))
            kind = "SWO";
    }
    const QSet<QString> none{"arm_target_trace_SWO_speed",
                             "arm_target_trace_clock_speed",
                             "arm_target_trace_port_size",
                             "arm_target_itm_trace_id",
                             "arm_target_itm_stimulus_port_enable",
                             "arm_target_itm_stimulus_port_privilege",
                             "arm_target_itm_stimulus_port_display",
                             "arm_target_itm_timestamping_enable",
                             "arm_target_dwt_PC_sampling_enable",
                             "arm_target_dwt_trace_exceptions",
                             "arm_target_dwt_data_trace_PC",
                             "arm_target_mtb_ram_address",
                             "arm_target_mtb_ram_size"};
    QSet<QString> greyed;
    if (kind == "None" || kind == "PC Sampling" || kind == "ETB")
        greyed = none;
    else if (kind == "SWO")
        greyed = {"arm_target_trace_port_size", "arm_target_mtb_ram_address", "arm_target_mtb_ram_size"};
    else if (kind == "TracePort")
        greyed = none - QSet<QString>{"arm_target_trace_port_size"};
    else if (kind == "MTB")
        greyed = none - QSet<QString>{"arm_target_mtb_ram_address", "arm_target_mtb_ram_size"};
    for (PropertyValue *value : values)
        if (value->propertyClass() && greyed.contains(value->propertyClass()->name()))
            value->setReadOnly(true);
}
