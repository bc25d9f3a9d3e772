#pragma once
// A firmware file as the maker builds them, written by the test: the maker's signature, the
// serial-number string descriptor after its marker, and the device descriptor with the vendor
// id and product id 2, by default where the application zone holds them.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <string>

class FirmwareFile
{
public:
    enum : int { fieldsAt = 700, markerAt = fieldsAt + 20, serialAt = markerAt + 6, descriptorAt = fieldsAt + 60 };

    explicit FirmwareFile(int size, const std::string &serial = "ZT000001", bool signature = true, int at = fieldsAt)
        : base(at)
    {
        bytes.resize(size);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 13 + 5) & 0x7F);
        if (signature)
            place(0, std::string("B\0r\0i\0s\0e\0l\0", 12));
        std::string descriptor = {0x28, 0x40, 0x29, 0x23, char(2 * (serial.size() + 1)), 3};
        for (char c : serial)
            descriptor += std::string{c, 0};
        place(markerAt - fieldsAt, descriptor);
        place(descriptorAt - fieldsAt, std::string("\0\0\0\x40\x09\x12\x02\x00", 8));
    }
    // Text at an offset from the fields' base.
    void place(int offset, const std::string &text)
    {
        bytes.replace(base + offset, int(text.size()), QByteArray(text.data(), int(text.size())));
    }
    QString path()
    {
        const QString file = dir.filePath("firmware.bin");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return file;
    }

    QByteArray bytes;

private:
    int base;
    QTemporaryDir dir;
};
