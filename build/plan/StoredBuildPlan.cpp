#include "StoredBuildPlan.h"
#include "Crc32.h"
#include "LittleEndianNumbers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {
constexpr char kMagic[4] = {'Q', 'M', 'B', 'P'};
constexpr quint32 kVersion = 1;
// Magic, version and the CRC-32 of everything after it.
constexpr size_t kHeaderSize = 12;

void putBytes(QByteArray &bytes, const QByteArray &text)
{
    appendLittleEndian(bytes, quint64(text.size()), 4);
    bytes.append(text);
}

// Reads what appendLittleEndian and putBytes wrote, never past the end.
class PlanReader
{
public:
    PlanReader(const char *data, size_t size) : position(data), end(data + size) {}

    bool number(quint64 &value, int size)
    {
        if (end - position < size)
            return false;
        value = readLittleEndian(position, size);
        position += size;
        return true;
    }
    // A view of the bytes, ended by the NUL the writer put after them.
    bool bytes(const char *&text, size_t &length)
    {
        quint64 count = 0;
        if (!number(count, 4) || quint64(end - position) < count + 1 || position[count] != '\0')
            return false;
        text = position;
        length = size_t(count);
        position += count + 1;
        return true;
    }
    bool atEnd() const { return position == end; }

private:
    const char *position;
    const char *end;
};

bool readWhole(const QString &path, std::string &content)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(descriptor, &info) == 0;
    if (ok) {
        content.resize(size_t(info.st_size));
        size_t done = 0;
        while (ok && done < content.size()) {
            const ssize_t count = ::read(descriptor, &content[done], content.size() - done);
            ok = count > 0;
            if (ok)
                done += size_t(count);
        }
    }
    ::close(descriptor);
    return ok;
}

// A path of a plan and what the run that stored the plan saw there.
struct StoredState
{
    QByteArray path;
    FileState state;
};

// True when every path is as it was stored. The paths are looked at from a few threads at once: the
// plan of a large solution names tens of thousands, and the answer waits for the last look.
bool allAsStored(const std::vector<StoredState> &states)
{
    constexpr size_t batch = 512;
    const size_t threads =
        std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, states.size() / batch + 1});
    std::atomic<bool> differs{false};
    std::atomic<size_t> next{0};
    const auto look = [&] {
        for (size_t start = next.fetch_add(batch); start < states.size() && !differs; start = next.fetch_add(batch))
            for (size_t i = start, end = std::min(states.size(), start + batch); i < end; ++i)
                if (FileState::of(states[i].path) != states[i].state) {
                    differs = true;
                    break;
                }
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(look);
        } catch (const std::system_error &) {
            // Fewer threads look at more paths each.
            break;
        }
    }
    look();
    for (std::thread &helper : helpers)
        helper.join();
    return !differs;
}

int noteSharedObject(struct dl_phdr_info *info, size_t, void *)
{
    if (info->dlpi_name && info->dlpi_name[0] == '/')
        FileObservations::note(QFile::decodeName(info->dlpi_name));
    return 0;
}
}

QString StoredBuildPlan::pathFor(const QString &solutionFile, const QString &configuration)
{
    const QFileInfo solution(solutionFile);
    QString name = configuration;
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c < QLatin1Char(' '))
            c = QLatin1Char('_');
    // In the solution's own output folder, named as the projects' default ones are, so it stays
    // out of the sources with the rest of the build's outputs.
    return solution.absolutePath() + QLatin1Char('/') + solution.completeBaseName() + QLatin1Char(' ') + name +
           QLatin1Char('/') + solution.completeBaseName() + QStringLiteral(".qmplan");
}

QByteArray StoredBuildPlan::requestKey(const QStringList &arguments)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QByteArray &bytes) {
        hash.addData(bytes);
        hash.addData("\0", 1);
    };
    add(QByteArrayLiteral("arguments"));
    for (const QString &argument : arguments)
        add(argument.toUtf8());
    add(QByteArrayLiteral("directory"));
    add(QFile::encodeName(QDir::currentPath()));
    // Every setting of the environment, in order: the commands a build runs see all of it. All but
    // the shell's "_", the program it last started, which differs with how tembrel is started.
    std::vector<QByteArray> settings;
    for (char **setting = environ; setting && *setting; ++setting)
        if (std::strncmp(*setting, "_=", 2) != 0)
            settings.emplace_back(*setting);
    std::sort(settings.begin(), settings.end());
    add(QByteArrayLiteral("environment"));
    for (const QByteArray &setting : settings)
        add(setting);
    return hash.result();
}

void StoredBuildPlan::noteProgramFiles()
{
    FileObservations::note(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    dl_iterate_phdr(noteSharedObject, nullptr);
}

QByteArray StoredBuildPlan::encoded(const QByteArray &key, const std::vector<FileObservations::Entry> &entries)
{
    QByteArray body;
    putBytes(body, key);
    body.append('\0');
    appendLittleEndian(body, entries.size(), 4);
    for (const FileObservations::Entry &entry : entries) {
        putBytes(body, entry.path);
        body.append('\0');
        appendLittleEndian(body, entry.state.exists ? 1 : 0, 1);
        appendLittleEndian(body, entry.state.mode, 4);
        appendLittleEndian(body, quint64(entry.state.modified), 8);
        appendLittleEndian(body, quint64(entry.state.size), 8);
        appendLittleEndian(body, quint64(entry.state.changed), 8);
    }
    QByteArray bytes(kMagic, sizeof kMagic);
    appendLittleEndian(bytes, kVersion, 4);
    appendLittleEndian(bytes, crc32(body.constData(), size_t(body.size())), 4);
    return bytes + body;
}

bool StoredBuildPlan::holds(const QByteArray &key) const
{
    std::string content;
    if (!readWhole(path, content) || content.size() < kHeaderSize || std::memcmp(content.data(), kMagic, 4) != 0)
        return false;
    PlanReader header(content.data() + 4, 8);
    quint64 version = 0, checksum = 0;
    if (!header.number(version, 4) || version != kVersion || !header.number(checksum, 4) ||
        checksum != crc32(content.data() + kHeaderSize, content.size() - kHeaderSize))
        return false;
    PlanReader reader(content.data() + kHeaderSize, content.size() - kHeaderSize);
    const char *text = nullptr;
    size_t length = 0;
    quint64 count = 0;
    if (!reader.bytes(text, length) || QByteArray::fromRawData(text, int(length)) != key || !reader.number(count, 4))
        return false;
    // Each entry takes at least 34 bytes, which bounds what the count may claim.
    std::vector<StoredState> states;
    states.reserve(size_t(std::min<quint64>(count, content.size() / 34)));
    for (quint64 i = 0; i < count; ++i) {
        quint64 exists = 0, mode = 0, modified = 0, size = 0, changed = 0;
        if (!reader.bytes(text, length) || !reader.number(exists, 1) || !reader.number(mode, 4) ||
            !reader.number(modified, 8) || !reader.number(size, 8) || !reader.number(changed, 8))
            return false;
        states.push_back({QByteArray::fromRawData(text, int(length)),
                          exists ? FileState{true, quint32(mode), qint64(modified), qint64(size), qint64(changed)}
                                 : FileState{}});
    }
    return reader.atEnd() && allAsStored(states);
}

bool StoredBuildPlan::store(const QByteArray &key, const std::vector<FileObservations::Entry> &entries) const
{
    // Renamed over the plan, so a reader sees the old plan or the new one whole; not flushed to
    // disk, as a plan cut short by a crash is only ignored.
    const QByteArray bytes = encoded(key, entries);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + '.' + QByteArray::number(qint64(::getpid()));
    // A new file of our own: never one that is there already, or a link someone left in its place.
    ::unlink(temporary.constData());
    const int descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    const bool written = ::write(descriptor, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

void StoredBuildPlan::remove() const
{
    ::unlink(QFile::encodeName(path).constData());
}
