#include "ARMHardwarePropertyClasses.h"
#include "PropertyClassTable.h"

#include "TargetPropertyRun.h"
#include "settings/PropertyClass.h"

#include <algorithm>

namespace {
const char kPage[] = "Debugging";
const char kScripts[] = "Target Script Options";
const char kControl[] = "Target Control Options";
const char kLoader[] = "Target Loader Options";
const char kDebugger[] = "Debugger Options";

PropertyClass *row(const char *key, int type, const char *group, const char *name, const char *help,
                   const char *value = "")
{
    return plainPropertyRow(key, type, kPage, group, name, help, value, 0);
}

PropertyClass *script(const char *key, const char *name, const char *help)
{
    return row(key, PropertyType::JavaScript, kScripts, name, help);
}

PropertyClass *flag(const char *key, const char *group, const char *name, const char *help, bool value)
{
    return new PropertyClass(key, kPage, group, name, help, value, 0);
}

PropertyClass *choice(const char *key, const QStringList &choices, const char *group, const char *name,
                      const QString &help, const char *value)
{
    return new PropertyClass(key, PropertyType::Enumeration, choices, kPage, group, name, help, value, 0, 0);
}

PropertyClass *range(const char *key, int maximum, const char *group, const char *name, const char *help, int value,
                     const char *suffix, const char *special = "")
{
    return new PropertyClass(key, PropertyType::IntegerRange, 0, maximum, kPage, group, name, help, value, suffix,
                             special, 0);
}

PropertyClass *loaderCan(const char *key, const char *name, const char *help, bool value = true)
{
    return flag(key, kLoader, name, help, value);
}

const char kSoftwareBreakpointChoices[] =
    " are handled. Options are <b>Disabled</b> (no software breakpoints used), <b>Permanent</b> (software breakpoints "
    "are set permanently on download), and <b>Dynamic</b> (software breakpoints are set and cleared as required).";

std::vector<PropertyClass *> makeClasses()
{
    const QStringList breakpointModes{"Disabled", "Permanent", "Dynamic"};
    return {
        range("arm_target_processor_stop_timeout", 50000, kControl, "Processor Stop Timeout",
              "The timeout period for stopping the processor in milliseconds.", 500, "ms"),
        row("target_TAP_reset_script", PropertyType::String, kScripts, "TAP Reset Script",
            "The script that is executed when the TAP is reset."),
        row("target_trace_initialize_script", PropertyType::JavaScript, "Target Trace Options",
            "Trace Initialize Script",
            "The script that is executed to initialize the target trace hardware. When executed this script has the "
            "macro $(TraceInterfaceType) expanded with value of the Trace Interface Type property, typically it is "
            "EnableTrace(\"$(TraceInterfaceType)\")."),
        choice("arm_target_debug_interface_type",
               {"Default", "ARM7DI", "ARM7TDI", "ARM9TDI", "ARM11", "XScale", "XScale7BitIR", "ADIv5", "Feroceon",
                "ADIv6"},
               kControl, "ARM Debug Interface",
               "Specifies the type of debug interface the target has. The options are:<ul> <li>Default - Select debug "
               "interface based on CPU core type</li> <li>ARM7TDI - ARM7TDMI/ARM7TDMI-S/ARM720T</li> <li>ARM9TDI - "
               "ARM920T/ARM946E-S/ARM966E-S/ARM968E-S/ARM926EJ-S</li> <li>ARM11 - "
               "ARM1136J-S/ARM1136JF-S/ARM1176JZ-S/ARM1176JZF-S</li> <li>XScale - PXA25x</li> <li>XScale7BitIR - "
               "PXA27x</li> <li>ADIv5 - Cortex-A/Cortex-M/Cortex-R</li> <li>Feroceon - Marvell ARM9E</li> <li>ADIv6 - "
               "SoC-600</li></ul>",
               "Default"),
        choice("arm_target_interface_type", {"Default", "JTAG", "SWD"}, kControl, "Target Interface Type",
               "Specifies the type of interface the target has. The options are:<ul> <li>Default - Select target "
               "interface type based on CPU core type and SWO usage</li> <li>JTAG - Use JTAG interface</li> <li>SWD - "
               "Use SWD interface</li></ul>",
               "Default"),
        range("arm_target_interface_speed", 1000000000, kControl, "Target Interface Clock Speed",
              "The maximum JTAG/SWD clock frequency in Hz.", 0, "Hz", "Best Possible"),
        flag("arm_target_stop_cpu_using_dbgrq", kControl, "Stop CPU Using DBGRQ",
             "Specifies whether the CPU should be stopped by asserting DBGRQ rather than by using breakpoints.", false),
        row("arm_target_debug_handler_file_path", PropertyType::ProjFileName, kControl, "Debug Handler File Path",
            "The file path to the debug handler to use, this entry should be blank if no debug handler is required. "
            "This property will have macro expansion applied to it."),
        row("arm_target_debug_handler_load_address", PropertyType::String, kControl, "Debug Handler Load Address",
            "The address to load the debug handler."),
        choice("arm_target_use_debug_handler", {"Default", "No", "Yes"}, kControl, "Use Debug Handler",
               "Specifies whether to use a debug handler.", "Default"),
        flag("arm_target_monitor_mode_debug", kControl, "Monitor Mode Debug",
             "Specifies whether the debug handler is a monitor mode debug handler.", false),
        flag("arm_target_monitor_mode_memory", kControl, "Monitor Mode Memory",
             "Specifies whether to use monitor mode memory accesses.", false),
        row("arm_target_coprocessor_execute_address", PropertyType::String, kControl,
            "Coprocessor Instruction Execution Address",
            "Specifies the address of read/write memory that the debugger can use to execute coprocessor "
            "instructions."),
        flag("arm_target_do_not_use_bkpt", kControl, "Do Not Use bkpt Instruction",
             "Specifies that the bkpt instructions should not be used when setting software breakpoints on ARM "
             "architectures that support the instruction.",
             false),
        choice("arm_target_read_only_software_breakpoints", breakpointModes, kDebugger, "Flash Software Breakpoints",
               QLatin1String("Specifies how software breakpoints set in read-only (Flash) memory") +
                   QLatin1String(kSoftwareBreakpointChoices),
               "Disabled"),
        choice("arm_target_read_write_software_breakpoints", breakpointModes, kDebugger, "RAM Software Breakpoints",
               QLatin1String("Specifies software breakpoints set in read-write memory") + QLatin1String(kSoftwareBreakpointChoices),
               "Dynamic"),
        flag("arm_target_connect_with_reset", kControl, "Connect With Reset",
             "Hold the target in hardware reset on connect and stops the target. This requires the nSRST signal to be "
             "connected and the target debug hardware to work when in reset.",
             false),
        flag("arm_target_connect_with_stop", kControl, "Connect With Stop", "Stops the target after connect.", false),
        flag("arm_target_identify", kControl, "Identify Target", "Identify the target on connect.", true),
        flag("arm_target_restrict_memory_accesses", kControl, "Restrict Memory Accesses",
             "Specifies whether memory accesses should be restricted to known memory segments and their associated "
             "access attributes.",
             false),
        script("target_loader_reset_script", "Loader Reset Script",
               "The script that is executed when the target is reset prior to downloading a loader program. If not "
               "specified \"Reset Script\" will be used instead."),
        row("arm_target_flash_loader_file_path", PropertyType::ProjFileName, kLoader, "Loader File Path",
            "The file path to the loader, this entry should be blank if no loader program is required. This property "
            "will have macro expansion applied to it."),
        choice("arm_target_loader_type", {"Detect", "MEMKIT RPC", "FLM", "Target Script", "STLDR"}, kLoader,
               "Loader Type", "The type of loader to use.", "Detect"),
        row("arm_target_flash_loader_load_offset", PropertyType::String, kLoader, "Loader RAM Start",
            "The start of the RAM region used by the loader. This is required for FLM and STLDR loader types."),
        row("arm_target_flash_loader_load_size", PropertyType::String, kLoader, "Loader RAM Size",
            "The size of the RAM region used by the loader. This is required for FLM and STLDR loader types."),
        row("arm_target_loader_parameter", PropertyType::String, kLoader, "Loader Parameter",
            "The parameter to pass to the loader on startup."),
        row("arm_target_loader_first_program_section", PropertyType::String, kLoader, "First Loader Program Section",
            "The loader's first program section. This parameter is only required if the program being downloaded "
            "overwrites the loader."),
        row("arm_target_loader_last_program_section", PropertyType::String, kLoader, "Last Loader Program Section",
            "The loader's last program section. This parameter is only required if the program being downloaded "
            "overwrites the loader."),
        loaderCan("arm_target_loader_reset_after_download", "Reset After Download",
                  "Specifies whether the target should be reset after a program has been downloaded by a loader."),
        loaderCan("arm_target_loader_can_erase_range", "Can Erase Range", "Loader can erase a range of memory"),
        loaderCan("arm_target_loader_can_lock_range", "Can Lock Range", "Loader can lock a range of memory"),
        loaderCan("arm_target_loader_can_erase_all", "Can Erase All", "Loader can erase all of memory"),
        loaderCan("arm_target_loader_can_lock_all", "Can Lock All", "Loader can lock all of memory"),
        loaderCan("arm_target_loader_can_unlock_range", "Can UnLock Range", "Loader can unlock a range of memory"),
        loaderCan("arm_target_loader_can_unlock_all", "Can UnLock All", "Loader can unlock all of memory"),
        loaderCan("arm_target_loader_can_verify", "Can Verify", "Loader can verify"),
        loaderCan("arm_target_loader_can_only_verify_with_download", "Can Only Verify With Download",
                  "Loader can only verify with download", false),
        loaderCan("arm_target_loader_can_only_download_after_erase", "Can Only Download After Erase",
                  "Loader can only download after erase"),
        loaderCan("arm_target_loader_can_peek", "Can Peek", "Loader can peek memory"),
        row("arm_target_loader_applicable_loaders", PropertyType::StringList, kLoader,
            "Applicable Loader Configurations", "The set of target loader configurations that are applicable"),
        row("arm_target_loader_default_loader", PropertyType::StringList, kLoader, "Loader Configurations",
            "The target loader configuration(s) to use"),
        script("target_get_partname_script", "Get Part Name Script",
               "The script that returns the part name of the connected target."),
        script("target_match_partname_script", "Match Part Name Script",
               "The script that matches the part name of the connected target prior to start debugging. The macro "
               "$(TARGET) is substituted with the Target project property group value."),
        range("arm_target_loader_erase_all_timeout", 100000, kLoader, "Erase All Timeout",
              "The timeout period for an erase all operation in milliseconds.", 60000, "ms"),
        range("arm_target_loader_operation_timeout", 100000, kLoader, "Loader Timeout",
              "The timeout period for loader operations in milliseconds.", 10000, "ms"),
        script("target_poke_instruction_script", "Poke Instruction Script",
               "The script that is called to set/clear software breakpoint instructions. When executed this script "
               "has the macros $(address), $(instruction), $(size) expanded. These specify the address to poke the "
               "instruction and the size of the instruction in bytes."),
    };
}

int indexOf(const char *key)
{
    const std::vector<PropertyClass *> &rows = ARMHardwarePropertyClasses::classes();
    return int(std::find(rows.begin(), rows.end(), propertyRow(rows, key)) - rows.begin());
}

// The rows from `first` to `last`, both included.
void registerRange(ProjectSystem *system, const char *first, const char *last, bool listed)
{
    const int from = indexOf(first);
    registerPropertyRun(system, ARMHardwarePropertyClasses::classes(), from, indexOf(last) - from + 1, listed,
                        ARMArchitecture);
}
}

const std::vector<PropertyClass *> &ARMHardwarePropertyClasses::classes()
{
    static const PropertyClassTable table(makeClasses());
    return table.rows();
}

void ARMHardwarePropertyClasses::registerProjectProperties(ProjectSystem *system, bool interfaceOnly)
{
    registerRange(system, "arm_target_processor_stop_timeout", "target_trace_initialize_script", false);
    if (interfaceOnly) {
        registerRange(system, "arm_target_interface_type", "arm_target_interface_speed", false);
    } else {
        registerRange(system, "arm_target_debug_interface_type", "arm_target_monitor_mode_memory", false);
        registerRange(system, "arm_target_coprocessor_execute_address", "arm_target_do_not_use_bkpt", false);
    }
    registerRange(system, "arm_target_read_only_software_breakpoints", "arm_target_identify", false);
    registerRange(system, "target_loader_reset_script", "arm_target_loader_can_erase_range", true);
    registerRange(system, "arm_target_loader_can_erase_all", "arm_target_loader_can_erase_all", true);
    registerRange(system, "arm_target_loader_can_lock_range", "arm_target_loader_can_lock_range", true);
    registerRange(system, "arm_target_loader_can_lock_all", "arm_target_loader_can_peek", true);
    registerRange(system, "arm_target_loader_applicable_loaders", "target_match_partname_script", false);
    registerRange(system, "arm_target_loader_erase_all_timeout", "arm_target_loader_operation_timeout", true);
    registerRange(system, "target_poke_instruction_script", "target_poke_instruction_script", false);
}
