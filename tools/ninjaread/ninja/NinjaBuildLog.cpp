#include "NinjaBuildLog.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <vector>
#include <unistd.h>

#include "DiskInterface.h"
#include "FileUtil.h"
#include "LineReader.h"
#include "Metrics.h"

namespace ninja {

static const char *const headerFormat = "# ninja log v%d\n";

uint64_t NinjaBuildLog::hashCommand(TextPiece command)
{
    const uint64_t seed = 0xDECAFBADDECAFBADull;
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    const int r = 47;
    size_t length = command.length;
    uint64_t h = seed ^ (uint64_t(length) * m);
    const unsigned char *data = reinterpret_cast<const unsigned char *>(command.start);
    while (length >= 8) {
        uint64_t k = 0;
        for (int i = 7; i >= 0; --i)
            k = (k << 8) | data[i];
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
        data += 8;
        length -= 8;
    }
    switch (length) {
    case 7: h ^= uint64_t(data[6]) << 48; [[fallthrough]];
    case 6: h ^= uint64_t(data[5]) << 40; [[fallthrough]];
    case 5: h ^= uint64_t(data[4]) << 32; [[fallthrough]];
    case 4: h ^= uint64_t(data[3]) << 24; [[fallthrough]];
    case 3: h ^= uint64_t(data[2]) << 16; [[fallthrough]];
    case 2: h ^= uint64_t(data[1]) << 8; [[fallthrough]];
    case 1: h ^= uint64_t(data[0]); h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

NinjaBuildLog::~NinjaBuildLog()
{
    close();
}

LogRecord *NinjaBuildLog::entryFor(const std::string &path)
{
    if (LogRecord *entry = lookupByOutput(path))
        return entry;
    std::unique_ptr<LogRecord> entry(new LogRecord(path));
    LogRecord *added = entry.get();
    entries.emplace(TextPiece(added->output), std::move(entry));
    return added;
}

LogRecord *NinjaBuildLog::lookupByOutput(const std::string &path)
{
    const auto found = entries.find(TextPiece(path));
    return found == entries.end() ? nullptr : found->second.get();
}

LogLoadResult NinjaBuildLog::load(const std::string &path, std::string &err)
{
    static Metric *const metric = newMetricIfOn(".ninja_log load");
    MetricTimer timer(metric);
    FILE *file = std::fopen(path.c_str(), "r");
    if (!file) {
        if (errno == ENOENT)
            return LoadNotFound;
        err = std::strerror(errno);
        return LoadError;
    }
    int version = 0;
    int totalLines = 0;
    int uniqueOutputs = 0;
    bool readAny = false;
    LineReader reader(file, 262144);
    char *line;
    size_t length;
    while (reader.readLine(&line, &length)) {
        readAny = true;
        line[length] = '\0';  // the line feed
        if (!version) {
            std::sscanf(line, headerFormat, &version);
            if (version != currentVersion) {
                err = version < currentVersion ? "build log version is too old; starting over"
                                               : "build log version is too new; starting over";
                std::fclose(file);
                ::unlink(path.c_str());
                return LoadNotFound;
            }
        }
        char *fields[4];
        char *cursor = line;
        char *const end = line + length;
        int found = 0;
        for (; found < 4; ++found) {
            char *tab = static_cast<char *>(std::memchr(cursor, '\t', size_t(end - cursor)));
            if (!tab)
                break;
            *tab = '\0';
            fields[found] = cursor;
            cursor = tab + 1;
        }
        if (found < 4)
            continue;
        // The output is looked up in place, so only an output not seen before allocates.
        const auto known = entries.find(TextPiece(fields[3], size_t(cursor - 1 - fields[3])));
        LogRecord *entry = known != entries.end() ? known->second.get() : nullptr;
        if (!entry) {
            entry = entryFor(std::string(fields[3], size_t(cursor - 1 - fields[3])));
            ++uniqueOutputs;
        }
        entry->startTime = std::atoi(fields[0]);
        entry->endTime = std::atoi(fields[1]);
        entry->mtime = std::strtoll(fields[2], nullptr, 10);
        entry->commandHash = std::strtoull(cursor, nullptr, 16);
        ++totalLines;
    }
    std::fclose(file);
    if (!readAny)
        return LoadSuccess;
    if (version < currentVersion || (totalLines > 100 && totalLines > 3 * uniqueOutputs))
        recompactionDue = true;
    return LoadSuccess;
}

bool NinjaBuildLog::openForWriting(const std::string &path, LogLivenessQuery &user, std::string &err)
{
    if (recompactionDue && !recompact(path, user, err))
        return false;
    logFilePath = path;
    return true;
}

bool NinjaBuildLog::openWhenNeeded()
{
    if (logFile || logFilePath.empty())
        return true;
    logFile = std::fopen(logFilePath.c_str(), "ab");
    if (!logFile)
        return false;
    if (std::setvbuf(logFile, nullptr, _IOLBF, 8192) != 0)
        return false;
    setCloseOnExec(fileno(logFile));
    if (std::fseek(logFile, 0, SEEK_END) < 0)
        return false;
    if (std::ftell(logFile) == 0 && std::fprintf(logFile, headerFormat, currentVersion) < 0)
        return false;
    return true;
}

bool NinjaBuildLog::writeEntry(FILE *file, const LogRecord &entry)
{
    return std::fprintf(file, "%d\t%d\t%" PRId64 "\t%s\t%" PRIx64 "\n", entry.startTime, entry.endTime, entry.mtime,
                        entry.output.c_str(), entry.commandHash)
           > 0;
}

bool NinjaBuildLog::recordCommand(const Edge *edge, int startTime, int endTime, int64_t mtime)
{
    const uint64_t hash = hashCommand(edge->evaluateCommand(true));
    for (const Node *output : edge->outputs) {
        LogRecord *entry = entryFor(output->path);
        entry->commandHash = hash;
        entry->startTime = startTime;
        entry->endTime = endTime;
        entry->mtime = mtime;
        if (!openWhenNeeded())
            return false;
        if (logFile && (!writeEntry(logFile, *entry) || std::fflush(logFile) != 0))
            return false;
    }
    return true;
}

void NinjaBuildLog::close()
{
    openWhenNeeded();
    closeFile(logFile);
}

bool NinjaBuildLog::rewrite(const std::string &path, const char *suffix, std::string &err,
                            bool (*keep)(LogRecord &entry, void *context, std::string &err), void *context)
{
    close();
    const std::string temporary = path + suffix;
    FILE *file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        err = std::strerror(errno);
        return false;
    }
    if (std::fprintf(file, headerFormat, currentVersion) < 0) {
        err = std::strerror(errno);
        std::fclose(file);
        return false;
    }
    std::vector<TextPiece> gone;
    for (auto &entry : entries) {
        if (!keep(*entry.second, context, err)) {
            if (!err.empty()) {
                std::fclose(file);
                return false;
            }
            gone.push_back(entry.first);
            continue;
        }
        if (!writeEntry(file, *entry.second)) {
            err = std::strerror(errno);
            std::fclose(file);
            return false;
        }
    }
    for (const TextPiece &output : gone)
        entries.erase(output);
    std::fclose(file);
    return replaceFile(temporary, path, err);
}

bool NinjaBuildLog::recompact(const std::string &path, LogLivenessQuery &user, std::string &err)
{
    static Metric *const metric = newMetricIfOn(".ninja_log recompact");
    MetricTimer timer(metric);
    err.clear();
    return rewrite(
        path, ".recompact", err,
        [](LogRecord &entry, void *context, std::string &) {
            return !static_cast<LogLivenessQuery *>(context)->isOutputGone(entry.output);
        },
        &user);
}

namespace {
struct RestatRequest {
    const DiskInterface &disk;
    int outputCount;
    const char *const *outputs;
};
}  // namespace

bool NinjaBuildLog::restat(const std::string &path, const DiskInterface &disk, int outputCount,
                           const char *const *outputs, std::string &err)
{
    static Metric *const metric = newMetricIfOn(".ninja_log restat");
    MetricTimer timer(metric);
    err.clear();
    RestatRequest request{disk, outputCount, outputs};
    return rewrite(
        path, ".restat", err,
        [](LogRecord &entry, void *context, std::string &failure) {
            const RestatRequest &wanted = *static_cast<const RestatRequest *>(context);
            bool asked = wanted.outputCount == 0;
            for (int i = 0; !asked && i < wanted.outputCount; ++i)
                asked = entry.output == wanted.outputs[i];
            if (!asked)
                return true;
            const int64_t mtime = wanted.disk.stat(entry.output, failure);
            if (mtime == -1)
                return false;
            entry.mtime = mtime;
            return true;
        },
        &request);
}

}  // namespace ninja
