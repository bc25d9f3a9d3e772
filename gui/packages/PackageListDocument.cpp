#include "PackageListDocument.h"

#include <base/core/AtomicFile.h>
#include <base/core/DirectoryCreation.h>
#include <base/core/HException.h>
#include <base/xml/BoundedDomContent.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

namespace {

const quint32 compressedMagic = 0x2DC8CFE0;

// The zlib stream behind the 4-byte length, grown as it inflates: the length field is not trusted
// with an allocation. Data that does not inflate gives an empty text.
QByteArray inflateList(const QByteArray &framed)
{
    z_stream stream = {};
    if (framed.size() < 4 || inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(framed.constData()) + 4);
    stream.avail_in = uInt(framed.size() - 4);
    QByteArray text;
    int result = Z_OK;
    while (result == Z_OK) {
        char block[16384];
        stream.next_out = reinterpret_cast<Bytef *>(block);
        stream.avail_out = sizeof block;
        result = inflate(&stream, Z_NO_FLUSH);
        text.append(block, int(sizeof block - stream.avail_out));
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? text : QByteArray();
}

}

void readPackageListDocument(QDomDocument &document, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException("cannot open packages list file: " + path.toStdString());
    QByteArray bytes = file.readAll();
    if (bytes.size() > 10 && quint8(bytes[8]) == 0x78 &&
        qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData())) == compressedMagic)
        bytes = inflateList(bytes.mid(4));
    QString message;
    int line = 0, column = 0;
    if (!setBoundedDomContent(document, QString::fromUtf8(bytes), &message, &line, &column))
        throw HException("cannot load packages list file: " + path.toStdString() + " - " + message.toStdString() +
                         std::to_string(column) + ":" + std::to_string(line));
}

void writePackageListDocument(const QDomDocument &document, const QString &path, bool compress)
{
    QByteArray bytes = document.toString(compress ? -1 : 2).toUtf8();
    if (compress) {
        uchar magic[4];
        qToLittleEndian<quint32>(compressedMagic, magic);
        bytes = QByteArray(reinterpret_cast<const char *>(magic), 4) + qCompress(bytes);
    }
    QTx::makePath(QFileInfo(path).absoluteDir());
    // Through a temporary file: a list being read by another program is never seen half-written,
    // and a failed write keeps the old list.
    AtomicFile file(path);
    if (!file.open(0666))
        throw HException("cannot open packages list file for writing: " + path.toStdString());
    if (!file.write(bytes.constData(), size_t(bytes.size())) || !file.commit())
        throw HException("cannot write packages list file: " + path.toStdString());
}
