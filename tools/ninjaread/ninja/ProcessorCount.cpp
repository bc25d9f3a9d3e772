/*
 * Works out a processor count from the scheduler's affinity mask and the CPU quota of the
 * process's control group. The group file is parsed first, because its controller table is needed
 * to read the mount list; the resulting folders then lead to the quota and period files. A source
 * that cannot be read yields -1 or an empty table, and the count falls back on what remains.
 */
#include "ProcessorCount.h"

#include <fstream>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include "TextPiece.h"

namespace ninja {

static std::vector<std::string> splitToStrings(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    for (const TextPiece &piece : splitPieces(text, separator))
        parts.push_back(piece.toString());
    return parts;
}

std::map<std::string, ControllerRecord> readControllerTable(std::istream &cgroup)
{
    std::map<std::string, ControllerRecord> table;
    std::string line;
    while (std::getline(cgroup, line)) {
        // A line has the form id:subsystems:name. In "4:cpu,cpuacct:/build" the colons are at 1
        // and 13, so both "cpu" and "cpuacct" map to id 4 and name "/build"; later colons belong
        // to the name.
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        ControllerRecord record;
        record.id = std::atoi(line.substr(0, first).c_str());
        record.name = line.substr(second + 1);
        record.subsystems = splitToStrings(line.substr(first + 1, second - first - 1), ',');
        for (const std::string &subsystem : record.subsystems)
            table.emplace(subsystem, record);
    }
    return table;
}

static bool parseMountRecord(const std::string &line, MountRecord &record)
{
    const std::vector<std::string> pieces = splitToStrings(line, ' ');
    // Six fixed pieces, the "-" and three closing ones make ten; optional fields may stand before
    // the "-".
    if (pieces.size() < 10)
        return false;
    size_t separator = 6;
    while (separator < pieces.size() && pieces[separator] != "-")
        ++separator;
    // With one optional field there are 11 pieces and the "-" is at 7, so 11 - 7 - 1 = 3 are left,
    // as required.
    if (separator == pieces.size() || pieces.size() - separator - 1 != 3)
        return false;
    record.id = std::atoi(pieces[0].c_str());
    record.parentId = std::atoi(pieces[1].c_str());
    record.device = pieces[2];
    record.root = pieces[3];
    record.mountPoint = pieces[4];
    record.options = splitToStrings(pieces[5], ',');
    record.optionalFields.assign(pieces.begin() + 6, pieces.begin() + long(separator));
    record.fileSystemType = pieces[separator + 1];
    record.mountSource = pieces[separator + 2];
    record.superOptions = splitToStrings(pieces[separator + 3], ',');
    return true;
}

// The mount's folder for the controller's group; empty when the group lies outside the mount.
static std::string translatedPath(const MountRecord &mount, ControllerRecord &controller)
{
    if (controller.name.compare(0, mount.root.size(), mount.root) != 0)
        return std::string();
    controller.name.erase(0, mount.root.size());
    const std::string &rest = controller.name;
    // With root "/" and group "/build" the rest is "build"; a rest that climbs out with ".." has
    // no folder under the mount point.
    if (rest == ".." || rest.compare(0, 3, "../") == 0)
        return std::string();
    return mount.mountPoint + "/" + rest;
}

std::map<std::string, std::string> readCgroupMounts(std::istream &mountinfo,
                                                    std::map<std::string, ControllerRecord> &controllers)
{
    std::map<std::string, std::string> mounts;
    std::string line;
    while (std::getline(mountinfo, line)) {
        MountRecord mount;
        if (!parseMountRecord(line, mount) || mount.fileSystemType != "cgroup")
            continue;
        for (const std::string &option : mount.superOptions) {
            const auto controller = controllers.find(option);
            if (controller == controllers.end())
                continue;
            const std::string path = translatedPath(mount, controller->second);
            if (!path.empty())
                mounts.emplace(option, path);
        }
    }
    return mounts;
}

static bool readNumber(const std::string &path, long long &value)
{
    std::ifstream file(path);
    // good() also demands a byte after the number, such as a newline, since reading up to the end
    // of the file sets the end flag.
    return file && (file >> value) && file.good();
}

int cgroupCpuLimit(const std::map<std::string, std::string> &mounts)
{
    const auto cpu = mounts.find("cpu");
    if (cpu == mounts.end())
        return -1;
    long long quota, period;
    // A quota of -1 means unlimited, and a zero period would divide by zero.
    if (!readNumber(cpu->second + "/cpu.cfs_quota_us", quota) || !readNumber(cpu->second + "/cpu.cfs_period_us", period)
        || quota == -1 || period == 0)
        return -1;
    // Rounds down: 250000 / 100000 gives 2.
    return int(quota / period);
}

double loadAverage()
{
    double loads[3];
    // -0.0 compares equal to 0.0; only its sign bit marks the failure.
    if (getloadavg(loads, 3) < 0)
        return -0.0;
    return loads[0];
}

int processorCount()
{
    std::ifstream cgroup("/proc/self/cgroup");
    std::ifstream mountinfo("/proc/self/mountinfo");
    std::map<std::string, ControllerRecord> controllers = readControllerTable(cgroup);
    const int limit = cgroupCpuLimit(readCgroupMounts(mountinfo, controllers));
    int affinity = -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(getpid(), sizeof(set), &set) == 0)
        affinity = CPU_COUNT(&set);
    if (limit >= 0 && affinity >= 0)
        return limit < affinity ? limit : affinity;
    if (limit < 0 && affinity < 0)
        return int(sysconf(_SC_NPROCESSORS_ONLN));
    // Exactly one source is known here and the other is -1, so the larger value is the known one:
    // -1 and 8 give 8.
    return limit > affinity ? limit : affinity;
}

}  // namespace ninja
