#pragma once
// The bytes of a file, read whole; saving replaces the file through a temporary beside it and keeps
// the editors' backups. A file that is not writable (or does not exist) is read-only.
#include "BinaryEditInterface.h"

class FileBinaryEdit : public BinaryEditInterface
{
public:
    // An empty path holds no bytes and is writable.
    explicit FileBinaryEdit(const Path &path);

    uint32_t size() const override { return uint32_t(bytes.size()); }
    bool byteAt(uint32_t position, unsigned char &byte) const override;
    bool setByte(uint32_t position, unsigned char value) override;
    bool insertByte(uint32_t position, unsigned char value) override;
    bool removeByte(uint32_t position) override;
    bool resize(uint32_t length) override;
    int64_t indexOf(unsigned char value, uint32_t start) const override;
    uint32_t count(unsigned char value) const override;
    void setData(const QByteArray &data) override;
    bool save() override;
    bool saveAs(const Path &path) override;
    Path path() const override { return filePath; }
    void setPath(const Path &path) override { filePath = path; }
    bool isReadOnly() const override { return readOnly; }
    void toggleReadOnly() override;
    void setReadOnly(bool on);
    bool isFixedLength() const override { return fixedLength; }
    void setFixedLength(bool fixed) override { fixedLength = readOnly || fixed; }
    bool isModified() const override { return modified; }
    void setUnmodified() override { modified = false; }

private:
    bool write(const Path &path);

    QByteArray bytes;
    Path filePath;
    bool readOnly = false;
    bool fixedLength = false;
    bool modified = false;
};
