#pragma once
// How many processors the process may use (affinity and the control group's CPU quota), and the
// system's load.
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace ninja {

// One line of "/proc/self/mountinfo".
struct MountRecord {
    int id = 0;
    int parentId = 0;
    std::string device;
    std::string root;
    std::string mountPoint;
    std::vector<std::string> options;
    std::vector<std::string> optionalFields;
    std::string fileSystemType;
    std::string mountSource;
    std::vector<std::string> superOptions;
};

// One line of "/proc/self/cgroup".
struct ControllerRecord {
    int id = 0;
    std::string name;
    std::vector<std::string> subsystems;
};

// Controller name -> its record; the first line naming a controller wins.
std::map<std::string, ControllerRecord> readControllerTable(std::istream &cgroup);
// Controller name -> the folder where its group is mounted, from the cgroup mounts.
std::map<std::string, std::string> readCgroupMounts(std::istream &mountinfo,
                                                    std::map<std::string, ControllerRecord> &controllers);
// quota / period of the "cpu" controller's folder; -1 when there is no limit.
int cgroupCpuLimit(const std::map<std::string, std::string> &mounts);

double loadAverage();
int processorCount();

}  // namespace ninja
