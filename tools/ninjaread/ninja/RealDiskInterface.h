#pragma once
// The disk interface over the operating system; it keeps no cache and no state.
#include "DiskInterface.h"

namespace ninja {

class RealDiskInterface : public DiskInterface {
public:
    ReadStatus readFile(const std::string &path, std::string &contents, std::string &err) override;
    int64_t stat(const std::string &path, std::string &err) const override;
    bool makeDir(const std::string &path) override;
    bool writeFile(const std::string &path, const std::string &contents) override;
    int removeFile(const std::string &path) override;
};

}  // namespace ninja
