#include "SimulatorPropertyClasses.h"
#include "PropertyClassTable.h"

#include "TargetPropertyRun.h"
#include "settings/PropertyClass.h"

namespace {
const char kPage[] = "Debugging";
const char kGroup[] = "Simulator Options";

PropertyClass *row(const char *key, int type, const char *name, const char *help, const char *value = "")
{
    return plainPropertyRow(key, type, kPage, kGroup, name, help, value, 0);
}

std::vector<PropertyClass *> makeClasses()
{
    return {
        row("arm_simulator_memory_simulation_filename", PropertyType::ProjFileName, "Memory Simulation File",
            "Specifies the dll that simulates the memory system. This property will have macro expansion applied to "
            "it. If not specified then the default memory simulation will be used.",
            "$(CorvelDir)/bin/simmemory$(HostDLL)"),
        row("arm_simulator_memory_simulation_parameter", PropertyType::String, "Memory Simulation Parameter",
            "Parameter passed to the memory simulation. This property will have macro expansion applied to it.The "
            "format of this is specific to the memory simulation. The default memory simulation takes a list of "
            "<b>ROM|RAM;START;SIZE</b> for example ROM;0x0;0x10000;RAM;0x20000000;0x1000 or a list of <b>[name] "
            "RX|RWX 'hex start address', 'hex size in bytes', 'default hex word value'</b> for example RX 00000000, "
            "10000000, FFFFFFFF;RWX 10000000, 10000000, CDCDCDCD.",
            "$(MemorySegments)"),
        row("arm_simulator_memory_simulation_parameter_macros", PropertyType::StringList,
            "Memory Simulation Parameter Macros",
            "Macros to apply to the parameter passed to the memory simulation on creation. If null then the macro "
            "MemorySegments is set to the value of the address ranges specified by the project."),
        new PropertyClass("arm_simulator_num_trace_entries", PropertyType::Integer, 0, 0x40000000, kPage, kGroup,
                          "Trace Buffer Size", "The number of trace entries to store.", 0x100000, "entries", QString(),
                          0),
        new PropertyClass("arm_simulator_stop_on_read_write", PropertyType::Enumeration,
                          QStringList{"Stop On Read Error", "Stop On Write Error", "Stop On Read or Write Error",
                                      "Do Not Stop"},
                          kPage, kGroup, "Stop On Memory Error",
                          "Specifies the simulator behaviour when a memory error occurs.", "Do Not Stop", 0, 0),
        new PropertyClass("arm_simulator_stop_on_branch_dot", kPage, kGroup, "Stop On Branch .",
                          "Stop when the simulator executes a b . instruction.", false, 0),
        row("arm_simulator_max_instructions", PropertyType::String, "Max Instructions",
            "Maximum number of instructions to execute before simulator is stopped."),
        row("arm_simulator_SP_lower", PropertyType::String, "SP Lower",
            "Stop when R13 value is less than the value of this expression."),
        row("arm_simulator_SP_upper", PropertyType::String, "SP Upper",
            "Stop when R13 value is greater than the value of this expression."),
        row("arm_simulator_memory_words", PropertyType::StringList, "Memory Simulation Words",
            "Memory words to simulate specified by a list of address=value expressions e.g. "
            "0xE0082000=0xfeedface;SystemInit=0xE12FFF1E"),
        row("arm_simulator_memory_half_words", PropertyType::StringList, "Memory Simulation Half Words",
            "Memory half words to simulate specified by a list of address=value expressions e.g. "
            "0xE0082002=0xface;SystemInit=0x4770"),
    };
}
}

const std::vector<PropertyClass *> &SimulatorPropertyClasses::classes()
{
    static const PropertyClassTable table(makeClasses());
    return table.rows();
}

void SimulatorPropertyClasses::registerProjectProperties(ProjectSystem *system)
{
    registerPropertyRun(system, classes(), 0, int(classes().size()), false, ARMArchitecture);
}
