#include "DependencyLog.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "BuildGraph.h"
#include "FileUtil.h"
#include "Metrics.h"

namespace ninja {

static const char signature[] = "# ninjadeps\n";
static constexpr size_t signatureLength = sizeof signature - 1;

DependencyLog::~DependencyLog()
{
    close();
}

bool DependencyLog::openWhenNeeded()
{
    if (filePath.empty())
        return true;
    file = std::fopen(filePath.c_str(), "ab");
    if (!file)
        return false;
    // One byte more than the largest record, so a record never straddles two writes.
    if (std::setvbuf(file, nullptr, _IOFBF, maxRecordSize + 1) != 0)
        return false;
    setCloseOnExec(fileno(file));
    if (std::fseek(file, 0, SEEK_END) < 0)
        return false;
    if (std::ftell(file) == 0) {
        const int32_t version = currentVersion;
        if (std::fwrite(signature, signatureLength, 1, file) < 1 || std::fwrite(&version, 4, 1, file) < 1)
            return false;
    }
    if (std::fflush(file) != 0)
        return false;
    filePath.clear();
    return true;
}

bool DependencyLog::addPathRecord(Node *node)
{
    const uint32_t pathSize = uint32_t(node->path.size());
    const uint32_t padding = (4 - pathSize % 4) % 4;
    const uint32_t size = pathSize + padding + 4;
    if (node->path.size() > maxRecordSize || size > maxRecordSize) {
        errno = ERANGE;
        return false;
    }
    // A log never opened for writing has nowhere to put the record.
    if (!openWhenNeeded() || !file)
        return false;
    const int32_t id = int32_t(nodes.size());
    const uint32_t check = ~uint32_t(id);
    if (std::fwrite(&size, 4, 1, file) < 1 || std::fwrite(node->path.data(), pathSize, 1, file) < 1
        || (padding && std::fwrite("\0\0\0", padding, 1, file) < 1) || std::fwrite(&check, 4, 1, file) < 1
        || std::fflush(file) != 0)
        return false;
    node->id = id;
    nodes.push_back(node);
    return true;
}

bool DependencyLog::addDeps(Node *node, int64_t mtime, const std::vector<Node *> &inputs)
{
    return addDeps(node, mtime, int(inputs.size()), inputs.data());
}

bool DependencyLog::addDeps(Node *node, int64_t mtime, int nodeCount, Node *const *inputs)
{
    bool changed = false;
    if (node->id < 0) {
        if (!addPathRecord(node))
            return false;
        changed = true;
    }
    for (int i = 0; i < nodeCount; ++i) {
        if (inputs[i]->id < 0) {
            if (!addPathRecord(inputs[i]))
                return false;
            changed = true;
        }
    }
    if (!changed) {
        const DepsRecord *old = depsOf(node);
        changed = !old || old->mtime != mtime || old->nodeCount != nodeCount;
        for (int i = 0; !changed && i < nodeCount; ++i)
            changed = old->nodes[i] != inputs[i];
        if (!changed)
            return true;
    }
    const uint64_t size = 4 * (3 + uint64_t(nodeCount));
    if (size > maxRecordSize) {
        errno = ERANGE;
        return false;
    }
    if (!openWhenNeeded() || !file)
        return false;
    const uint32_t header = uint32_t(size) | 0x80000000u;
    const int32_t id = node->id;
    const uint32_t low = uint32_t(uint64_t(mtime) & 0xffffffffu);
    const uint32_t high = uint32_t(uint64_t(mtime) >> 32);
    if (std::fwrite(&header, 4, 1, file) < 1 || std::fwrite(&id, 4, 1, file) < 1 || std::fwrite(&low, 4, 1, file) < 1
        || std::fwrite(&high, 4, 1, file) < 1)
        return false;
    for (int i = 0; i < nodeCount; ++i) {
        const int32_t input = inputs[i]->id;
        if (std::fwrite(&input, 4, 1, file) < 1)
            return false;
    }
    if (std::fflush(file) != 0)
        return false;
    std::unique_ptr<DepsRecord> record(new DepsRecord(mtime, nodeCount));
    std::copy(inputs, inputs + nodeCount, record->nodes.get());
    replaceDeps(node->id, std::move(record));
    return true;
}

void DependencyLog::close()
{
    openWhenNeeded();
    closeFile(file);
}

bool DependencyLog::openForWriting(const std::string &path, std::string &err)
{
    if (recompactionDue && !recompact(path, err))
        return false;
    filePath = path;
    return true;
}

LogLoadResult DependencyLog::load(const std::string &path, BuildGraph &graph, std::string &err)
{
    static Metric *const metric = newMetricIfOn(".ninja_deps load");
    MetricTimer timer(metric);
    FILE *in = std::fopen(path.c_str(), "rb");
    if (!in) {
        if (errno == ENOENT)
            return LoadNotFound;
        err = std::strerror(errno);
        return LoadError;
    }
    std::vector<char> buffer(maxRecordSize + 1);
    int32_t version = 0;
    const bool headerRead = std::fgets(buffer.data(), int(buffer.size()), in) != nullptr;
    const bool validHeader = headerRead && std::strcmp(buffer.data(), signature) == 0;
    const bool versionRead = std::fread(&version, 4, 1, in) == 1;
    if (!validHeader || !versionRead || version != currentVersion) {
        err = version == 1 ? "deps log version change; rebuilding" : "bad deps log signature or version; starting over";
        std::fclose(in);
        ::unlink(path.c_str());
        return LoadSuccess;
    }

    long offset = std::ftell(in);
    bool failed = false;
    int totalRecords = 0;
    int uniqueRecords = 0;
    for (;;) {
        offset = std::ftell(in);
        uint32_t header;
        const size_t got = std::fread(&header, 1, 4, in);
        if (got == 0 && std::feof(in))
            break;
        if (got < 4) {
            failed = true;
            break;
        }
        const bool isDeps = header >> 31;
        const uint32_t size = header & 0x7fffffffu;
        if (size > maxRecordSize || std::fread(buffer.data(), 1, size, in) < size) {
            failed = true;
            break;
        }
        if (isDeps) {
            // A record this format's writer never makes ends the readable part, as damage does.
            if (size < 12 || size % 4) {
                failed = true;
                break;
            }
            const int32_t *words = reinterpret_cast<const int32_t *>(buffer.data());
            const int32_t outputId = words[0];
            const int64_t mtime = int64_t(uint64_t(uint32_t(words[1])) | (uint64_t(uint32_t(words[2])) << 32));
            const int count = int(size / 4) - 3;
            bool known = outputId >= 0 && size_t(outputId) < nodes.size();
            std::unique_ptr<DepsRecord> record(new DepsRecord(mtime, count));
            for (int i = 0; known && i < count; ++i) {
                const int32_t input = words[3 + i];
                known = input >= 0 && size_t(input) < nodes.size();
                if (known)
                    record->nodes[i] = nodes[size_t(input)];
            }
            if (!known) {
                failed = true;
                break;
            }
            if (!replaceDeps(outputId, std::move(record)))
                ++uniqueRecords;
            ++totalRecords;
        } else {
            if (size <= 4 || size % 4) {
                failed = true;
                break;
            }
            size_t pathSize = size - 4;
            for (int i = 0; i < 3 && pathSize > 0 && buffer[pathSize - 1] == '\0'; ++i)
                --pathSize;
            uint32_t check;
            std::memcpy(&check, buffer.data() + size - 4, 4);
            if (~check != uint32_t(nodes.size())) {
                failed = true;
                break;
            }
            Node *node = graph.getNode(TextPiece(buffer.data(), pathSize), 0);
            node->id = int(nodes.size());
            nodes.push_back(node);
        }
    }
    if (failed) {
        err = std::ferror(in) ? std::strerror(errno) : "premature end of file";
        std::fclose(in);
        std::string cutErr;
        if (!truncateFile(path, offset, cutErr)) {
            err = cutErr;
            return LoadError;
        }
        err += "; recovering";
        return LoadSuccess;
    }
    std::fclose(in);
    if (totalRecords > 1000 && totalRecords > 3 * uniqueRecords)
        recompactionDue = true;
    return LoadSuccess;
}

DepsRecord *DependencyLog::depsOf(const Node *node) const
{
    if (node->id < 0 || size_t(node->id) >= deps.size())
        return nullptr;
    return deps[size_t(node->id)].get();
}

Node *DependencyLog::firstDependent(const Node *node) const
{
    for (size_t id = 0; id < deps.size(); ++id) {
        const DepsRecord *record = deps[id].get();
        if (!record)
            continue;
        for (int i = 0; i < record->nodeCount; ++i)
            if (record->nodes[i] == node)
                return nodes[id];
    }
    return nullptr;
}

bool DependencyLog::hasLiveDepsRecord(const Node *node)
{
    return node->inEdge && !node->inEdge->binding("deps").empty();
}

bool DependencyLog::replaceDeps(int outputId, std::unique_ptr<DepsRecord> record)
{
    if (size_t(outputId) >= deps.size())
        deps.resize(size_t(outputId) + 1);
    const bool hadOne = deps[size_t(outputId)] != nullptr;
    deps[size_t(outputId)] = std::move(record);
    return hadOne;
}

bool DependencyLog::recompact(const std::string &path, std::string &err)
{
    static Metric *const metric = newMetricIfOn(".ninja_deps recompact");
    MetricTimer timer(metric);
    close();
    const std::string temporary = path + ".recompact";
    ::unlink(temporary.c_str());
    DependencyLog fresh;
    if (!fresh.openForWriting(temporary, err))
        return false;
    for (Node *node : nodes)
        node->id = -1;
    for (size_t id = 0; id < deps.size(); ++id) {
        const DepsRecord *record = deps[id].get();
        if (!record || !hasLiveDepsRecord(nodes[id]))
            continue;
        if (!fresh.addDeps(nodes[id], record->mtime, record->nodeCount, record->nodes.get())) {
            fresh.close();
            return false;
        }
    }
    fresh.close();
    nodes.swap(fresh.nodes);
    deps.swap(fresh.deps);
    return replaceFile(temporary, path, err);
}

}  // namespace ninja
