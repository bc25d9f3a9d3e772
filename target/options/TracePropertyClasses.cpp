#include "TracePropertyClasses.h"
#include "PropertyClassTable.h"

#include "TargetPropertyRun.h"
#include "settings/PropertyClass.h"

namespace {
const char kPage[] = "Debugging";
const char kGroup[] = "Target Trace Options";

PropertyClass *range(const char *key, int type, int minimum, int maximum, const char *name, const char *help,
                     int value, const char *suffix = "", const char *special = "", int order = 0)
{
    return new PropertyClass(key, type, minimum, maximum, kPage, kGroup, name, help, value, suffix, special, order);
}

PropertyClass *choice(const char *key, const QStringList &choices, const char *name, const char *help,
                      const char *value, int order = 0, bool refresh = false)
{
    PropertyClass *row =
        new PropertyClass(key, PropertyType::Enumeration, choices, kPage, kGroup, name, help, value, order, 0);
    row->setRefreshOnChange(refresh);
    return row;
}

PropertyClass *flag(const char *key, const char *name, const char *help, bool value)
{
    return new PropertyClass(key, kPage, kGroup, name, help, value, 0);
}

QStringList samplingRates()
{
    QStringList rates{"Disabled"};
    for (int n = 1; n <= 16; ++n)
        rates << QString::number(64 * n);
    for (int n = 2; n <= 16; ++n)
        rates << QString::number(1024 * n);
    return rates;
}

QStringList ramSizes()
{
    QStringList sizes;
    for (int size = 16; size <= 32768; size *= 2)
        sizes << QString::number(size) + " bytes";
    return sizes;
}

const char kStimulusHelp[] = "Specifies the ITM Stimulus ports to enable.";

std::vector<PropertyClass *> makeClasses()
{
    const int all = int(0xFFFFFFFFu);
    return {
        choice("arm_target_trace_interface_type", {"SWO", "TracePort", "ETB", "MTB", "PC Sampling", "None"},
               "Trace Interface Type",
               "Specifies the type of trace interface the target has. The options are:<ul> <li>SWO - Use "
               "asynchronous SWO trace interface.</li> <li>TracePort - Use synchronous parallel trace interface.</li> "
               "<li>ETB - Use on-chip embedded trace buffer.</li> <li>MTB - Use on-chip MTB - Cortex-M0+ only.</li> "
               "<li>PC Sampling - sample the PC.</li> <li>None</li></ul>",
               "None", -100, true),
        range("arm_target_trace_SWO_speed", PropertyType::IntegerRange, 0, 1000000000, "SWO Baud Rate",
              "Specifies the baud rate of the SWO - zero selects auto detection.", 2000000, "Hz", "Auto", -80),
        range("arm_target_trace_clock_speed", PropertyType::IntegerRange, 0, 1000000000, "Trace Clock Speed",
              "The speed of the trace clock. This is usually the same as the CPU clock and is used to program the "
              "prescaler for the SWO",
              50000000, "Hz", "", -90),
        choice("arm_target_trace_port_size", {"1-bit", "2-bit", "4-bit", "8-bit", "16-bit", "24-bit", "32-bit"},
               "Trace Port Size",
               "Specifies the trace port size the target has. The options are:<ul> <li>1-bit</li> <li>2-bit</li> "
               "<li>4-bit</li> <li>8-bit</li> <li>16-bit</li> <li>24-bit</li> <li>32-bit</li></ul>",
               "4-bit", -90),
        range("arm_target_etm_trace_id", PropertyType::IntegerRange, 0, 111, "ETM TraceID",
              "Specifies the traceID of the ETM - zero disables usage.", 1, "", "Disabled"),
        flag("arm_target_etm_global_timestamping_enable", "ETM Global Timestamping Enable",
             "Enable the ETM global timestamping if supported.", false),
        range("arm_target_itm_trace_id", PropertyType::IntegerRange, 0, 111, "ITM TraceID",
              "Specifies the traceID of the ITM - zero disables usage.", 0, "", "Disabled"),
        range("arm_target_itm_stimulus_port_enable", PropertyType::IntegerHex, 0, all, "ITM Stimulus Ports Enable",
              kStimulusHelp, all),
        range("arm_target_itm_stimulus_port_privilege", PropertyType::IntegerHex, 0, all,
              "ITM Stimulus Ports Privilege", kStimulusHelp, 0),
        range("arm_target_itm_stimulus_port_display", PropertyType::IntegerRange, -1, 31, "ITM Stimulus Port To Display",
              "Specifies the ITM Stimulus port to display in the debug terminal -1 disables this", 0),
        choice("arm_target_itm_timestamping_enable", {"Disable", "Local", "Global"}, "ITM Timestamping",
               "Specifies ITM timestamping. The options are:<ul> <li>Disable - disable timestamping</li> <li>Local - "
               "use the local timestamp clock</li> <li>Global - use the global timestamp clock</li></ul>",
               "Local"),
        choice("arm_target_dwt_PC_sampling_enable", samplingRates(), "ITM/DWT PC Sampling",
               "Specifies the DWT PC sampling rate.", "16384"),
        flag("arm_target_dwt_trace_exceptions", "ITM/DWT Trace Exceptions",
             "Specifies whether to trace exception entry and return.", true),
        flag("arm_target_dwt_data_trace_PC", "ITM/DWT Data Trace PC", "Specifies whether to trace the PC on data trace.",
             true),
        range("arm_target_mtb_ram_address", PropertyType::IntegerHex, 0, all, "MTB RAM Address",
              "Specifies the MTB RAM Address - note that this must be aligned to the MTB RAM size.", 0, "",
              "Use MTB_BASE value"),
        choice("arm_target_mtb_ram_size", ramSizes(), "MTB RAM Size", "Specifies the MTB RAM size in bytes.",
               "1024 bytes"),
    };
}
}

const std::vector<PropertyClass *> &TracePropertyClasses::classes()
{
    static const PropertyClassTable table(makeClasses());
    return table.rows();
}

void TracePropertyClasses::registerProjectProperties(ProjectSystem *system)
{
    registerPropertyRun(system, classes(), 0, int(classes().size()), false, ARMArchitecture);
}

TracePropertyClasses::Timestamping TracePropertyClasses::itmTimestamping(const QString &value)
{
    // "Disabled" is what earlier readers compared with; both spellings turn time stamps off. Only
    // "Local" asks for the local clock: any other text (none, a hand-edited one) is the global one.
    if (value == QLatin1String("Disable") || value == QLatin1String("Disabled"))
        return TimestampingOff;
    return value == QLatin1String("Local") ? TimestampingLocal : TimestampingGlobal;
}
