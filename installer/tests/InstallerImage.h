#pragma once
// Installer files made by the tests: the installed stub, a main archive, and a stub stream of entries
// written here byte by byte, so that broken and hostile files can be made as easily as good ones.
#include <ToolRun.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtEndian>

#include <bzlib.h>

struct InstallerEntry
{
    QByteArray name;
    uint16_t mode = 0100644;
    QByteArray content;
    QList<InstallerEntry> children; // a directory's entries
    int64_t modified = 1700000000;

    static InstallerEntry file(const QByteArray &name, const QByteArray &content, uint16_t mode = 0100644)
    {
        InstallerEntry entry;
        entry.name = name;
        entry.content = content;
        entry.mode = mode;
        return entry;
    }
    static InstallerEntry directory(const QByteArray &name, const QList<InstallerEntry> &children)
    {
        InstallerEntry entry;
        entry.name = name;
        entry.mode = 040755;
        entry.children = children;
        return entry;
    }
};

class InstallerImage
{
public:
    uint16_t flags = 0;
    QByteArray command = "./Setup";
    QByteArray payload;
    QList<InstallerEntry> entries;
    // Added to the uncompressed size the trailer claims, and to the main archive's size the header claims.
    int64_t sizeError = 0;
    int64_t payloadSizeError = 0;

    QByteArray stream() const
    {
        QByteArray bytes;
        append16(bytes, flags);
        append16(bytes, 0xFFFF);
        append32(bytes, uint32_t(payload.size() + payloadSizeError));
        append16(bytes, uint16_t(command.size()));
        append16(bytes, 0x0041);
        bytes += command;
        for (const InstallerEntry &entry : entries)
            appendEntry(bytes, entry);
        return bytes;
    }
    // The stub, the main archive, the compressed stream and the trailer.
    QByteArray file() const
    {
        const QByteArray plain = stream();
        QByteArray compressed(plain.size() + plain.size() / 100 + 1024, '\0');
        unsigned int length = unsigned(compressed.size());
        BZ2_bzBuffToBuffCompress(compressed.data(), &length, const_cast<char *>(plain.constData()),
                                 unsigned(plain.size()), 9, 0, 0);
        compressed.truncate(int(length));
        QByteArray bytes = stub() + payload + compressed;
        append32(bytes, 0x6FA49BEA);
        append32(bytes, uint32_t(plain.size() + sizeError));
        append32(bytes, uint32_t(compressed.size()));
        return bytes;
    }
    static QByteArray stub() { return readWholeFile(installedTool(QStringLiteral("installer"))); }
    bool write(const QString &path) const
    {
        if (!writeWholeFile(path, file()))
            return false;
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    static void append16(QByteArray &bytes, uint16_t value)
    {
        char le[2];
        qToLittleEndian(value, le);
        bytes.append(le, 2);
    }
    static void append32(QByteArray &bytes, uint32_t value)
    {
        char le[4];
        qToLittleEndian(value, le);
        bytes.append(le, 4);
    }
    static void appendEntry(QByteArray &bytes, const InstallerEntry &entry)
    {
        append16(bytes, uint16_t(entry.name.size()));
        append16(bytes, entry.mode);
        append32(bytes, 0);
        char times[16];
        qToLittleEndian(entry.modified, times);
        qToLittleEndian(entry.modified, times + 8);
        bytes.append(times, 16);
        bytes += entry.name;
        if ((entry.mode & 0xF000) == 0x4000) {
            for (const InstallerEntry &child : entry.children)
                appendEntry(bytes, child);
            append16(bytes, 0);
        } else {
            append32(bytes, uint32_t(entry.content.size()));
            bytes += entry.content;
        }
    }
};
