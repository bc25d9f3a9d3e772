#pragma once
// A minidump put together field by field, for what no crash on this machine gives: the dump of
// another processor, a stack laid out by hand. It holds one thread and the modules given; the thread
// list comes before the system information, as nothing in the format forbids.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstring>

class SyntheticMinidump
{
public:
    explicit SyntheticMinidump(uint16_t architecture) : architecture(architecture) {}

    void setThread(const QByteArray &threadContext, uint64_t stackStart, const QByteArray &stackBytes)
    {
        context = threadContext;
        stackAt = stackStart;
        stack = stackBytes;
    }

    // The build identifier is what the module's symbols are filed under.
    void addModule(uint64_t base, uint32_t size, const QString &path, const QByteArray &buildId)
    {
        modules.append(Module{base, size, path, buildId});
    }

    QByteArray bytes() const
    {
        QByteArray file(32 + 3 * 12, '\0');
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

        QByteArray thread(48, '\0');
        set(thread, 0, uint32_t(1));
        set(thread, 24, stackAt);
        set(thread, 32, uint32_t(stack.size()));
        set(thread, 36, put(stack));
        set(thread, 40, uint32_t(context.size()));
        set(thread, 44, put(context));
        const QByteArray threads = field(uint32_t(1)) + thread;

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
            const QByteArray codeView = field(uint32_t(0x4270454c)) + module.buildId;
            set(entry, 76, uint32_t(codeView.size()));
            set(entry, 80, put(codeView));
            moduleList += entry;
        }

        const struct
        {
            uint32_t type;
            const QByteArray &data;
        } streams[] = {{3, threads}, {7, system}, {4, moduleList}};
        for (int i = 0; i < 3; ++i) {
            set(file, 32 + 12 * i, streams[i].type);
            set(file, 36 + 12 * i, uint32_t(streams[i].data.size()));
            set(file, 40 + 12 * i, put(streams[i].data));
        }
        set(file, 0, uint32_t(0x504d444d));
        set(file, 4, uint32_t(0xa793));
        set(file, 8, uint32_t(3));
        set(file, 12, uint32_t(32));
        return file;
    }

    template <typename T> static void set(QByteArray &data, int at, T value)
    {
        std::memcpy(data.data() + at, &value, sizeof value);
    }

private:
    struct Module
    {
        uint64_t base;
        uint32_t size;
        QString path;
        QByteArray buildId;
    };
    static QByteArray field(uint32_t value)
    {
        QByteArray data(4, '\0');
        set(data, 0, value);
        return data;
    }

    uint16_t architecture;
    QByteArray context;
    uint64_t stackAt = 0;
    QByteArray stack;
    QList<Module> modules;
};
