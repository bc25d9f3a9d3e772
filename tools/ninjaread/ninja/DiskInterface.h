#pragma once
// The Ninja layer's only way to the file system, so tests can hand in a disk of their own.
#include <cstdint>
#include <string>

namespace ninja {

class FileReader {
public:
    enum ReadStatus { ReadOkay = 0, ReadNotFound = 1, ReadOtherError = 2 };
    virtual ~FileReader() = default;
    virtual ReadStatus readFile(const std::string &path, std::string &contents, std::string &err) = 0;
};

class DiskInterface : public FileReader {
public:
    // Nanoseconds since the epoch; 0 for a missing file, -1 on error.
    virtual int64_t stat(const std::string &path, std::string &err) const = 0;
    virtual bool makeDir(const std::string &path) = 0;
    virtual bool writeFile(const std::string &path, const std::string &contents) = 0;
    // 0 removed, 1 missing, -1 failed.
    virtual int removeFile(const std::string &path) = 0;

    // Creates every missing folder above the path, not the path itself.
    bool makeDirs(const std::string &path);
};

}  // namespace ninja
