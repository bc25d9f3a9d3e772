#pragma once
// A minidump put together field by field, for what no crash on this machine gives: the dump of
// another processor, a stack laid out by hand, a dump the process asked for. It holds the threads,
// modules and further streams given; the thread list comes before the system information, as nothing
// in the format forbids.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>

class SyntheticMinidump
{
public:
    explicit SyntheticMinidump(uint16_t architecture) : architecture(architecture) {}

    // A thread without a context has no frames.
    void addThread(uint32_t id, const QByteArray &context, uint64_t stackStart, const QByteArray &stack)
    {
        threads.append(Thread{id, context, stackStart, stack});
    }

    // The build identifier is what the module's symbols are filed under; a module given a file version
    // carries it in its fixed file information, the others a record of zeros.
    void addModule(uint64_t base, uint32_t size, const QString &path, const QByteArray &buildId,
                   const std::array<uint16_t, 4> &fileVersion = {})
    {
        modules.append(Module{base, size, path, buildId, fileVersion});
    }

    void addStream(uint32_t type, const QByteArray &data) { extraStreams.append({type, data}); }

    QByteArray bytes() const
    {
        QByteArray file(32 + 12 * (3 + extraStreams.size()), '\0');
        auto put = [&file](const QByteArray &data) {
            while (file.size() % 4)
                file.append('\0');
            const uint32_t rva = uint32_t(file.size());
            file.append(data);
            return rva;
        };
        auto text = [](const QString &value) {
            QByteArray data = field(uint32_t(value.size() * 2));
            data.append(reinterpret_cast<const char *>(value.utf16()), value.size() * 2);
            return data + QByteArray(2, '\0');
        };

        QByteArray threadList = field(uint32_t(threads.size()));
        for (const Thread &thread : threads) {
            QByteArray entry(48, '\0');
            set(entry, 0, thread.id);
            set(entry, 24, thread.stackStart);
            set(entry, 32, uint32_t(thread.stack.size()));
            set(entry, 36, put(thread.stack));
            set(entry, 40, uint32_t(thread.context.size()));
            set(entry, 44, put(thread.context));
            threadList += entry;
        }

        QByteArray system(56, '\0');
        set(system, 0, architecture);
        system[6] = 1; // processors
        set(system, 8, uint32_t(4));
        set(system, 12, uint32_t(19));
        set(system, 20, uint32_t(0x8201)); // Linux
        set(system, 24, put(text(QStringLiteral("#1 SMP"))));

        QByteArray moduleList = field(uint32_t(modules.size()));
        for (const Module &module : modules) {
            QByteArray entry(108, '\0');
            set(entry, 0, module.base);
            set(entry, 8, module.size);
            set(entry, 20, put(text(module.path)));
            if (module.version != std::array<uint16_t, 4>()) {
                set(entry, 24, uint32_t(0xfeef04bd));
                set(entry, 28, uint32_t(0x10000));
                set(entry, 32, uint32_t(module.version[0]) << 16 | module.version[1]);
                set(entry, 36, uint32_t(module.version[2]) << 16 | module.version[3]);
            }
            const QByteArray codeView = field(uint32_t(0x4270454c)) + module.buildId;
            set(entry, 76, uint32_t(codeView.size()));
            set(entry, 80, put(codeView));
            moduleList += entry;
        }

        const QList<Stream> streams = QList<Stream>{{3, threadList}, {7, system}, {4, moduleList}} + extraStreams;
        for (int i = 0; i < streams.size(); ++i) {
            set(file, 32 + 12 * i, streams[i].type);
            set(file, 36 + 12 * i, uint32_t(streams[i].data.size()));
            set(file, 40 + 12 * i, put(streams[i].data));
        }
        set(file, 0, uint32_t(0x504d444d));
        set(file, 4, uint32_t(0xa793));
        set(file, 8, uint32_t(streams.size()));
        set(file, 12, uint32_t(32));
        return file;
    }

    template <typename T> static void set(QByteArray &data, int at, T value)
    {
        std::memcpy(data.data() + at, &value, sizeof value);
    }

private:
    struct Thread
    {
        uint32_t id;
        QByteArray context;
        uint64_t stackStart;
        QByteArray stack;
    };
    struct Module
    {
        uint64_t base;
        uint32_t size;
        QString path;
        QByteArray buildId;
        std::array<uint16_t, 4> version;
    };
    struct Stream
    {
        uint32_t type;
        QByteArray data;
    };
    static QByteArray field(uint32_t value)
    {
        QByteArray data(4, '\0');
        set(data, 0, value);
        return data;
    }

    uint16_t architecture;
    QList<Thread> threads;
    QList<Module> modules;
    QList<Stream> extraStreams;
};
