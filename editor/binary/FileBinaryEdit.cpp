#include "FileBinaryEdit.h"

#include <gui/validators/CorvelCheckedFile.h>

#include <base/core/FileFunctions.h>
#include <base/core/Logging.h>
#include <settings/BackupFiles.h>

#include <QFile>
#include <QFileInfo>

#include <limits>

FileBinaryEdit::FileBinaryEdit(const Path &path) : filePath(path)
{
    const QString name = path.toString();
    if (name.isEmpty())
        return;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    setReadOnly(!QTx::isWritableFile(name));
}

bool FileBinaryEdit::readByte(uint32_t position, unsigned char &byte) const
{
    if (position >= size()) {
        byte = 0;
        return false;
    }
    byte = static_cast<unsigned char>(bytes[int(position)]);
    return true;
}

bool FileBinaryEdit::writeByte(uint32_t position, unsigned char value)
{
    if (readOnly || position >= size())
        return false;
    bytes[int(position)] = char(value);
    modified = true;
    return true;
}

bool FileBinaryEdit::insertByte(uint32_t position, unsigned char value)
{
    // The byte array's length is an int.
    if (fixedSize || position >= uint32_t(std::numeric_limits<int>::max()))
        return false;
    // Past the end the buffer grows through its own resize, zeros before the new last byte.
    if (position >= size()) {
        if (!resize(position + 1))
            return false;
        bytes[int(position)] = char(value);
    } else {
        bytes.insert(int(position), char(value));
    }
    modified = true;
    return true;
}

bool FileBinaryEdit::removeByte(uint32_t position)
{
    if (position >= size())
        return false;
    if (fixedSize)
        return writeByte(position, 0);
    bytes.remove(int(position), 1);
    modified = true;
    return true;
}

bool FileBinaryEdit::resize(uint32_t length)
{
    if (fixedSize || length >= uint32_t(std::numeric_limits<int>::max()))
        return false;
    const int old = bytes.size();
    bytes.resize(int(length));
    if (int(length) > old)
        std::fill(bytes.begin() + old, bytes.end(), '\0');
    modified = true;
    return true;
}

int64_t FileBinaryEdit::indexOf(unsigned char value, uint32_t start) const
{
    if (start >= size())
        return -1;
    return bytes.indexOf(char(value), int(start));
}

uint32_t FileBinaryEdit::count(unsigned char value) const
{
    return uint32_t(bytes.count(char(value)));
}

void FileBinaryEdit::setData(const QByteArray &data)
{
    bytes = data;
}

bool FileBinaryEdit::save()
{
    const QString name = filePath.toString();
    if (readOnly || !QTx::isWritableFile(name))
        return false;
    return write(filePath);
}

bool FileBinaryEdit::saveAs(const Path &path)
{
    if (!CorvelCheckedFile::checkWrite(path.toString(), QIODevice::WriteOnly, false) || !write(path))
        return false;
    filePath = path;
    readOnly = false;
    return true;
}

// The old file stays whole, and the data modified, unless every byte reached the disk.
bool FileBinaryEdit::write(const Path &path)
{
    if (!writeFileWithBackups(path, bytes)) {
        if (logMask & 1)
            logMessage("error", 1, "Can't open %s for writing", path.toString().toLocal8Bit().constData());
        return false;
    }
    modified = false;
    return true;
}

void FileBinaryEdit::toggleReadOnly()
{
    setReadOnly(!readOnly);
}

void FileBinaryEdit::setReadOnly(bool on)
{
    readOnly = on;
    if (on)
        fixedSize = true;
}
