/*
 * Recognises a Windows executable by its content: the DOS header must lead to a PE signature.
 */
#include "PEFileType.h"

#include <base/core/Path.h>

#include <QFile>
#include <QtEndian>

PEFileType::PEFileType(int actions, int defaultActions, int textFlag, FileTypeHandler *handler)
    : FileType(QStringLiteral("Executable File"), true, actions, defaultActions, textFlag, handler, nullptr, 0,
               QString())
{
}

bool PEFileType::matchesContent(const Path &path) const
{
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly) || file.read(2) != "MZ" || !file.seek(0x3C))
        return false;
    // The four bytes at 0x3C are the little-endian file offset of the PE header.
    QByteArray offset = file.read(4);
    if (offset.size() != 4 || !file.seek(qFromLittleEndian<quint32>(offset.constData())))
        return false;
    // The explicit length 4 keeps the two zero bytes in the comparison.
    return file.read(4) == QByteArray("PE\0\0", 4);
}
