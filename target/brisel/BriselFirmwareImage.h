#pragma once
// A firmware file of the maker's probe, prepared for the bootloader: the serial number and the
// product id found in its USB descriptors, and the vector table copied to where the
// application starts.
#include "Path.h"

#include <QByteArray>
#include <QString>

class BriselFirmwareImage
{
public:
    // Throws HException "Cannot open <path>", "Cannot find serial number" or "Cannot find PID".
    explicit BriselFirmwareImage(const Path &file);
    // Also requires the maker's signature ("Bad firmware file"), copies bytes 0-127 to offset
    // 512 and writes the serial number in when one is given.
    BriselFirmwareImage(const Path &file, const QString &serial);

    // The position of the last occurrence, or -1.
    int find(const char *pattern, int length) const;
    void locateSerialNumber();
    void locateProductId();
    void setSerialNumber(const QString &serial);
    QString serialNumber() const;
    uint16_t productId() const;
    void setProductId(uint16_t id);
    bool hasSignature() const;

    const QByteArray &bytes() const { return image; }

private:
    uint8_t byteAt(int position) const;
    void setByteAt(int position, uint8_t value);
    // Zero bytes up to size.
    void growTo(int size);

    int serialPosition = -1;
    int serialLength = -1;
    int productIdPosition = -1;
    QByteArray image;
};
