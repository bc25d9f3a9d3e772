#pragma once
// The script class "BinaryFile": one binary image per instance that scripts load, read and patch by
// byte offset, resize and save whole or in part. It owns the image's bytes; in the IDE the image
// lasts from one script run to the next.
#include <script/ESClass.h>

#include <cstdint>
#include <memory>

class BinaryFileESClass : public ESClass
{
public:
    BinaryFileESClass();

    ESObjectRecord *install(ESContext *context) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    const unsigned char *buffer() const { return image.get(); }
    uint64_t length() const { return imageLength; }

private:
    bool load(const QString &path, bool append);
    // Writes the count bytes from the offset; false when the file could not be opened or written whole.
    bool save(const QString &path, uint64_t offset, uint64_t count) const;
    void resize(uint32_t newLength, uint8_t fill);
    // The count cut down to the bytes from the offset to the end of the image.
    int64_t countWithin(uint32_t offset, int64_t count) const;

    std::unique_ptr<unsigned char[]> image;
    uint64_t imageLength = 0;
};
