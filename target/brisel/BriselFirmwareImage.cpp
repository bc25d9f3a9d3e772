/*
 * Reads a whole firmware file into memory and finds its editable fields by searching for byte
 * patterns. Construction locates both fields or throws, before any edit. Later edits overwrite
 * bytes in place or append zeros at the end, so the positions found stay valid.
 */
#include "BriselFirmwareImage.h"

#include "BriselVendor.h"
#include "HException.h"

#include <QFile>

namespace {

const char serialMarker[4] = {0x28, 0x40, 0x29, 0x23};
// The maker's name in UTF-16LE, as the firmware's own strings carry it.
const char signature[12] = {'B', 0, 'r', 0, 'i', 0, 's', 0, 'e', 0, 'l', 0};
// The application offset must equal the one in BriselBootloader, which sends the image from there
// on.
constexpr int vectorTableBytes = 128, applicationStart = 512;

} // namespace

BriselFirmwareImage::BriselFirmwareImage(const Path &file)
{
    QFile input(file.toString());
    if (!input.open(QIODevice::ReadOnly))
        throw HException("Cannot open " + file.toString().toStdString());
    image = input.readAll();
    locateSerialNumber();
    locateProductId();
}

BriselFirmwareImage::BriselFirmwareImage(const Path &file, const QString &serial) : BriselFirmwareImage(file)
{
    if (!hasSignature())
        throw HException("Bad firmware file");
    // A file under 128 bytes gives a shorter copy; replacing just as many bytes as were copied
    // keeps the later ones in place.
    const QByteArray vectors = image.left(vectorTableBytes);
    growTo(applicationStart + vectorTableBytes);
    image.replace(applicationStart, vectors.size(), vectors);
    if (!serial.isEmpty())
        setSerialNumber(serial);
}

int BriselFirmwareImage::find(const char *pattern, int length) const
{
    if (length > image.size())
        return -1;
    return image.lastIndexOf(QByteArray::fromRawData(pattern, length));
}

// sizeof counts the zero bytes too, so all 12 bytes must match.
bool BriselFirmwareImage::hasSignature() const
{
    return find(signature, sizeof signature) >= 0;
}

// The length byte of the USB string descriptor follows the marker and includes the descriptor's
// two header bytes: 18 gives 18 / 2 - 1 = 8 characters, which begin after the type byte.
void BriselFirmwareImage::locateSerialNumber()
{
    const int marker = find(serialMarker, sizeof serialMarker);
    if (marker < 0)
        throw HException("Cannot find serial number");
    serialPosition = marker + 6;
    serialLength = marker + 4 < image.size() ? int(int8_t(image[marker + 4])) / 2 - 1 : -1;
}

// The product id follows the vendor id in the device descriptor. With vendor id 0x1209 the pattern
// ends in 0x09 0x12, so an image carrying another vendor id is refused.
void BriselFirmwareImage::locateProductId()
{
    const uint16_t vendor = BriselVendor::usbVendorId();
    // Class, subclass and protocol 0, a 64-byte control packet, then the vendor id.
    const char descriptor[6] = {0, 0, 0, 0x40, char(vendor & 0xFF), char(vendor >> 8)};
    const int position = find(descriptor, sizeof descriptor);
    if (position < 0)
        throw HException("Cannot find PID");
    productIdPosition = position + 6;
}

// The length must match exactly because the descriptor's length byte is not rewritten. Each
// character takes two bytes: '7' becomes 0x37 0x00.
void BriselFirmwareImage::setSerialNumber(const QString &serial)
{
    if (serial.size() != serialLength)
        throw HException("Cannot set serial number, incorrect size (" + serial.toStdString() + ")");
    for (int i = 0; i < serial.size(); ++i) {
        setByteAt(serialPosition + 2 * i, uint8_t(serial[i].unicode() & 0xFF));
        setByteAt(serialPosition + 2 * i + 1, 0);
    }
}

QString BriselFirmwareImage::serialNumber() const
{
    QString serial;
    for (int i = 0; i < serialLength; ++i)
        serial += QChar(byteAt(serialPosition + 2 * i));
    return serial;
}

uint16_t BriselFirmwareImage::productId() const
{
    return uint16_t(byteAt(productIdPosition) | byteAt(productIdPosition + 1) << 8);
}

void BriselFirmwareImage::setProductId(uint16_t id)
{
    setByteAt(productIdPosition, uint8_t(id & 0xFF));
    setByteAt(productIdPosition + 1, uint8_t(id >> 8));
}

// Positions outside the image read as 0.
uint8_t BriselFirmwareImage::byteAt(int position) const
{
    return position >= 0 && position < image.size() ? uint8_t(image[position]) : 0;
}

void BriselFirmwareImage::setByteAt(int position, uint8_t value)
{
    // A field that reaches past the end of a short file grows the image, as the vector copy does.
    growTo(position + 1);
    image[position] = char(value);
}

void BriselFirmwareImage::growTo(int size)
{
    if (image.size() < size)
        image.append(QByteArray(size - image.size(), '\0'));
}
