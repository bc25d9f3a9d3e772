#pragma once
// How a hardware target captures trace: interface, SWO and port, ETM and ITM, DWT sampling, MTB.
#include <QString>
#include <vector>

class PropertyClass;
class ProjectSystem;

class TracePropertyClasses
{
public:
    enum Timestamping { TimestampingOff = 0, TimestampingLocal = 1, TimestampingGlobal = 2 };

    static const std::vector<PropertyClass *> &classes();
    static void registerProjectProperties(ProjectSystem *system);
    // The value of arm_target_itm_timestamping_enable; its choice "Disable" turns time stamps off.
    static Timestamping itmTimestamping(const QString &value);
};
