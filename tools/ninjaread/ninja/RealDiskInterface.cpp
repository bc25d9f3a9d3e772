/*
 * Carries out file operations through system and stdio calls and turns their errno values into the
 * interface's results, keeping a missing file apart from a real failure. readFile and stat hand
 * the error text back in `err`, while the calls that change the disk report it themselves.
 */
#include "RealDiskInterface.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "Diagnostics.h"
#include "FileUtil.h"
#include "Metrics.h"

namespace ninja {

FileReader::ReadStatus RealDiskInterface::readFile(const std::string &path, std::string &contents, std::string &err)
{
    // The qualified name reaches the free function, which this method's name hides; a missing file
    // comes back as a negative errno.
    const int result = ninja::readFile(path, contents, err);
    if (result == 0)
        return ReadOkay;
    return result == -ENOENT ? ReadNotFound : ReadOtherError;
}

int64_t RealDiskInterface::stat(const std::string &path, std::string &err) const
{
    static Metric *const metric = newMetricIfOn("node stat");
    MetricTimer timer(metric);
    struct stat status;
    if (::stat(path.c_str(), &status) < 0) {
        // A path below something that is not a folder cannot exist either, so ENOTDIR counts as
        // missing: 0, not -1.
        if (errno == ENOENT || errno == ENOTDIR)
            return 0;
        err = "stat(" + path + "): " + std::strerror(errno);
        return -1;
    }
    // 0 already means missing, so a file stamped within the epoch's first second reports 1.
    if (status.st_mtim.tv_sec == 0)
        return 1;
    return int64_t(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
}

bool RealDiskInterface::makeDir(const std::string &path)
{
    // A path that already exists counts as made.
    if (::mkdir(path.c_str(), 0777) < 0 && errno != EEXIST) {
        error("mkdir(%s): %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool RealDiskInterface::writeFile(const std::string &path, const std::string &contents)
{
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file) {
        error("WriteFile(%s): Unable to create file. %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (std::fwrite(contents.data(), 1, contents.size(), file) < contents.size()) {
        error("WriteFile(%s): Unable to write to the file. %s", path.c_str(), std::strerror(errno));
        std::fclose(file);
        return false;
    }
    // Buffered bytes may be written out only here, so a full disk can first show up on close.
    if (std::fclose(file) == EOF) {
        error("WriteFile(%s): Unable to close the file. %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

int RealDiskInterface::removeFile(const std::string &path)
{
    if (::remove(path.c_str()) < 0) {
        if (errno == ENOENT)
            return 1;
        error("remove(%s): %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    return 0;
}

}  // namespace ninja
