#pragma once
// The Ninja-format build log: per output, when its command ran, the output's modification time
// and a hash of the full command line.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "BuildGraph.h"
#include "LogLoadResult.h"

namespace ninja {

class DiskInterface;

struct LogRecord {
    explicit LogRecord(const std::string &output) : output(output) {}
    LogRecord(const std::string &output, uint64_t commandHash, int startTime, int endTime, int64_t mtime)
        : output(output), commandHash(commandHash), startTime(startTime), endTime(endTime), mtime(mtime)
    {
    }

    std::string output;
    uint64_t commandHash = 0;
    int startTime = 0;
    int endTime = 0;
    int64_t mtime = 0;
};

// Says which outputs no longer belong to the build, so rewriting the log may drop them.
class LogLivenessQuery {
public:
    virtual ~LogLivenessQuery() = default;
    virtual bool isOutputGone(const std::string &path) = 0;
};

class NinjaBuildLog {
public:
    NinjaBuildLog() = default;
    ~NinjaBuildLog();
    NinjaBuildLog(const NinjaBuildLog &) = delete;
    NinjaBuildLog &operator=(const NinjaBuildLog &) = delete;

    LogLoadResult load(const std::string &path, std::string &err);
    bool openForWriting(const std::string &path, LogLivenessQuery &user, std::string &err);
    bool recordCommand(const Edge *edge, int startTime, int endTime, int64_t mtime);
    void close();
    LogRecord *lookupByOutput(const std::string &path);
    static bool writeEntry(FILE *file, const LogRecord &entry);
    bool recompact(const std::string &path, LogLivenessQuery &user, std::string &err);
    // Fresh modification times for the given outputs, or for every entry when outputCount is 0.
    bool restat(const std::string &path, const DiskInterface &disk, int outputCount, const char *const *outputs,
                std::string &err);
    static uint64_t hashCommand(TextPiece command);

    static constexpr int currentVersion = 6;

    // Keys view the entries' own output texts.
    std::unordered_map<TextPiece, std::unique_ptr<LogRecord>, PathHash> entries;

private:
    bool openWhenNeeded();
    LogRecord *entryFor(const std::string &path);
    // Writes the entries into a temporary file and puts it in the log's place.
    bool rewrite(const std::string &path, const char *suffix, std::string &err,
                 bool (*keep)(LogRecord &entry, void *context, std::string &err), void *context);

    FILE *logFile = nullptr;
    std::string logFilePath;
    bool recompactionDue = false;
};

}  // namespace ninja
