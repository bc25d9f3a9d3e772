#include "FrameBufferFormats.h"

#include <utility>

namespace {
const FrameBufferFormat formats[FrameBufferFormats::Count] = {
    {"ARGB32", 32, QImage::Format_ARGB32, 0, 0},    {"RGB32", 32, QImage::Format_RGB32, 0, 0},
    {"RGB565", 16, QImage::Format_RGB16, 0, 0},     {"RGB666", 24, QImage::Format_RGB666, 0, 0},
    {"RGB555", 16, QImage::Format_RGB555, 0, 0},    {"RGB888", 24, QImage::Format_RGB888, 0, 0},
    {"RGB444", 16, QImage::Format_RGB444, 0, 0},    {"ABGR32", 32, QImage::Format_ARGB32, 0, 0},
    {"BGR32", 32, QImage::Format_RGB32, 0, 0},      {"BGR565", 16, QImage::Format_RGB16, 0, 0},
    {"BGR666", 24, QImage::Format_RGB666, 0, 0},    {"BGR555", 16, QImage::Format_RGB555, 0, 0},
    {"BGR888", 24, QImage::Format_RGB888, 0, 0},    {"BGR444", 16, QImage::Format_RGB444, 0, 0},
    {"GRAY8", 8, QImage::Format_RGB888, 24, 1},     {"GRAY4", 4, QImage::Format_RGB444, 16, 4},
    {"GRAY2", 2, QImage::Format_RGB444, 16, 4},     {"Mono LSB", 1, QImage::Format_MonoLSB, 0, 0},
    {"Mono MSB", 1, QImage::Format_Mono, 0, 0},
};

// 16-bit pixels are little-endian in target memory.
template <typename Map>
void mapWords16(uint8_t *buffer, int size, Map map)
{
    for (int i = 0; i + 1 < size; i += 2) {
        const uint16_t w = uint16_t(map(uint16_t(buffer[i] | (buffer[i + 1] << 8))));
        buffer[i] = uint8_t(w);
        buffer[i + 1] = uint8_t(w >> 8);
    }
}

// A grey level of 0 to 15 as an RGB444 pixel.
void putGrey4(uint8_t *&out, int v)
{
    *out++ = uint8_t(v * 17);
    *out++ = uint8_t(v);
}

void expandGrey(uint8_t *buffer, int width, int height, int bytesPerLine, uint8_t *display, int displayBytesPerLine,
                int bits)
{
    const int perByte = 8 / bits, mask = (1 << bits) - 1, widen = 15 / mask;
    for (int row = 0; row < height; ++row) {
        const uint8_t *in = buffer + row * bytesPerLine;
        uint8_t *out = display + row * displayBytesPerLine;
        for (int x = 0; x < width; ++x) {
            const int shift = 8 - bits * (x % perByte + 1);
            putGrey4(out, ((in[x / perByte] >> shift) & mask) * widen);
        }
    }
}
} // namespace

FrameBufferFormat FrameBufferFormats::format(int index)
{
    return index >= 0 && index < Count ? formats[index] : FrameBufferFormat();
}

int FrameBufferFormats::displayBytesPerLine(const FrameBufferFormat &f, int width)
{
    const int bytes = bytesPerLine(f.displayBitsPerPixel, width);
    const int align = f.displayLineAlignment > 0 ? f.displayLineAlignment : 1;
    return (bytes + align - 1) / align * align;
}

void FrameBufferFormats::convert(int index, uint8_t *buffer, int bufferSize, int width, int height, int bytesPerLine,
                                 uint8_t *display, int displayBytesPerLine)
{
    switch (index) {
    case 7:
    case 8:
        for (int i = 0; i + 3 < bufferSize; i += 4)
            std::swap(buffer[i], buffer[i + 2]);
        break;
    case 9:
        mapWords16(buffer, bufferSize, [](uint16_t w) { return (w >> 11) | (w & 0x07E0) | (w << 11); });
        break;
    case 11:
        mapWords16(buffer, bufferSize,
                   [](uint16_t w) { return (w & 0x03E0) | ((w >> 10) & 0x001F) | ((w << 10) & 0x7C00); });
        break;
    case 13:
        mapWords16(buffer, bufferSize,
                   [](uint16_t w) { return (w & 0x00F0) | ((w >> 8) & 0x000F) | ((w << 8) & 0x0F00); });
        break;
    case 12:
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                uint8_t *p = buffer + row * bytesPerLine + 3 * x;
                std::swap(p[0], p[2]);
            }
        break;
    case 10:
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                uint8_t *p = buffer + row * bytesPerLine + 3 * x;
                const uint8_t b0 = p[0], b1 = p[1], b2 = p[2];
                p[0] = uint8_t((b2 << 4) | (b1 >> 4) | (b0 & 0xC0));
                p[1] = uint8_t((b0 << 4) | (b1 & 0x0F));
                p[2] = uint8_t((b0 >> 4) & 0x03);
            }
        break;
    case 14:
        for (int i = 0; i < bufferSize && display; ++i)
            display[3 * i] = display[3 * i + 1] = display[3 * i + 2] = buffer[i];
        break;
    case 15:
        if (display)
            expandGrey(buffer, width, height, bytesPerLine, display, displayBytesPerLine, 4);
        break;
    case 16:
        if (display)
            expandGrey(buffer, width, height, bytesPerLine, display, displayBytesPerLine, 2);
        break;
    default: break;
    }
}
