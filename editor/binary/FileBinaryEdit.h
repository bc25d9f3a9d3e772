#pragma once
// The bytes of a file, read whole; saving replaces the file through a temporary beside it and keeps
// the editors' backups. A file that is not writable (or does not exist) is read-only, and only a
// file that exists and may be written is saved over.
#include "BinaryEditInterface.h"

class FileBinaryEdit : public BinaryEditInterface
{
public:
    // An empty path holds no bytes and is writable.
    explicit FileBinaryEdit(const Path &path);

    uint32_t size() const override { return uint32_t(bytes.size()); }
    bool readByte(uint32_t position, unsigned char &byte) const override;
    bool writeByte(uint32_t position, unsigned char value) override;
    bool insertByte(uint32_t position, unsigned char value) override;
    bool removeByte(uint32_t position) override;
    bool resize(uint32_t length) override;
    int64_t indexOf(unsigned char value, uint32_t start) const override;
    int64_t indexOf(unsigned char value) const override { return indexOf(value, 0); }
    uint32_t count(unsigned char value) const override;
    void setData(const QByteArray &data) override;
    bool save() override;
    bool saveAs(const Path &path) override;
    Path path() const override { return filePath; }
    void setPath(const Path &path) override { filePath = path; }
    bool isReadOnly() const override { return readOnly; }
    void toggleReadOnly() override;
    void setReadOnly(bool on) override;
    bool isFixedSize() const override { return fixedSize; }
    void setFixedSize(bool fixed) override { fixedSize = readOnly || fixed; }
    bool isModified() const override { return modified; }
    void clearModified() override { modified = false; }
    // They answer yes.
    bool reservedQuery1() const override { return true; }
    bool reservedQuery2() const override { return true; }
    bool reservedQuery3() const override { return true; }

private:
    bool write(const Path &path);

    QByteArray bytes;
    Path filePath;
    bool readOnly = false;
    bool fixedSize = false;
    bool modified = false;
};
