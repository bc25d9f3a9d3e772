#pragma once
// A small writer of the package archive format (the version-2 layout, zlib), apart from the suite's
// own, for tests that need archives the suite would never write: names that leave their folder,
// links that lead elsewhere, tables that claim what they do not hold.
#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <zlib.h>

#include <stdexcept>

// One member: a link holds its target as its data and has the link type in its mode.
struct ArchiveMember {
    QByteArray name;
    QByteArray data;
    quint32 mode = 0100644;
    static ArchiveMember link(const QByteArray &name, const QByteArray &target) { return {name, target, 0120777}; }
};

class ArchiveWriter
{
public:
    // The header and the content stream's header claiming `count` members.
    explicit ArchiveWriter(quint32 count) : file(QByteArray::fromHex("b1c6f57102000000"))
    {
        if (deflateInit(&stream, 6) != Z_OK)
            throw std::runtime_error("deflateInit");
        content(le32(count) + QByteArray(16, '\0'));
    }
    ~ArchiveWriter() { deflateEnd(&stream); }
    ArchiveWriter(const ArchiveWriter &) = delete;
    ArchiveWriter &operator=(const ArchiveWriter &) = delete;

    void record(const QByteArray &name, quint32 offset, quint32 size, quint32 mode, quint32 time = 1600000000)
    {
        QByteArray bytes(2, '\0');
        qToLittleEndian<quint16>(quint16(name.size()), bytes.data());
        content(bytes + le32(offset) + le32(size) + le32(mode) + le32(time) + name);
    }
    void content(const QByteArray &bytes) { deflateInto(bytes, Z_NO_FLUSH); }
    QByteArray finish()
    {
        deflateInto(QByteArray(), Z_FINISH);
        return file;
    }

    // The members listed and stored in order, as any writer of the format lays them out.
    static QByteArray archive(const QList<ArchiveMember> &members)
    {
        ArchiveWriter writer(quint32(members.size()));
        quint32 offset = 20 + 18 * quint32(members.size());
        for (const ArchiveMember &member : members)
            offset += quint32(member.name.size());
        for (const ArchiveMember &member : members) {
            writer.record(member.name, offset, quint32(member.data.size()), member.mode);
            offset += quint32(member.data.size());
        }
        for (const ArchiveMember &member : members)
            writer.content(member.data);
        return writer.finish();
    }

    static QByteArray le32(quint32 value)
    {
        QByteArray bytes(4, '\0');
        qToLittleEndian<quint32>(value, bytes.data());
        return bytes;
    }

private:
    void deflateInto(const QByteArray &bytes, int flush)
    {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
        stream.avail_in = uInt(bytes.size());
        int result;
        do {
            unsigned char out[16384];
            stream.next_out = out;
            stream.avail_out = sizeof out;
            result = deflate(&stream, flush);
            file.append(reinterpret_cast<const char *>(out), int(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    QByteArray file;
    z_stream stream{};
};
