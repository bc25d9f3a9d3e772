#pragma once
// The pixel formats of the frame buffer window, by index: how many bits a pixel has in target
// memory, the image format it is shown in, and the conversions that turn the read bytes into
// that image format (red and blue exchanged, grey levels expanded into a display copy).
#include <QImage>
#include <cstdint>

struct FrameBufferFormat
{
    const char *name = nullptr;
    int bitsPerPixel = 0;
    QImage::Format imageFormat = QImage::Format_Invalid;
    // Bits per pixel of the display copy (0 when the image is built on the read bytes) and the
    // alignment in bytes of its rows.
    int displayBitsPerPixel = 0;
    int displayLineAlignment = 0;
};

class FrameBufferFormats
{
public:
    enum { Count = 19, MonoLSB = 17, MonoMSB = 18 };
    // An index outside the table has no name, 0 bits and the invalid image format.
    static FrameBufferFormat format(int index);
    static int bytesPerLine(int bitsPerPixel, int width) { return (bitsPerPixel * width + 7) / 8; }
    // Rounded up to a multiple of the alignment.
    static int displayBytesPerLine(const FrameBufferFormat &format, int width);
    // Whether the image shows red and blue exchanged against the bytes in memory.
    static bool swapsRedAndBlue(int index) { return index >= 7 && index <= 13; }
    // Converts the read buffer in place, or into the display buffer for the grey formats.
    static void convert(int index, uint8_t *buffer, int bufferSize, int width, int height, int bytesPerLine,
                        uint8_t *display, int displayBytesPerLine);
};
