#pragma once
// The options of the ARM hardware targets: debug interface, clock, debug handler, software
// breakpoints, connection and flash loader; and the runs of them a hardware target registers.
#include <vector>

class PropertyClass;
class ProjectSystem;

class ARMHardwarePropertyClasses
{
public:
    static const std::vector<PropertyClass *> &classes();
    // `interfaceOnly`: the target factory's flag; such targets offer the interface type and speed
    // in place of the debug interface and debug handler rows.
    static void registerProjectProperties(ProjectSystem *system, bool interfaceOnly);
};
