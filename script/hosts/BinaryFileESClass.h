#pragma once
// The script class "BinaryFile": a binary image that scripts load, read, change and save. It owns
// the image's bytes.
#include <script/ESClass.h>

#include <memory>

class BinaryFileESClass : public ESClass
{
public:
    BinaryFileESClass();

    const unsigned char *buffer() const { return image.get(); }
    size_t length() const { return imageLength; }

private:
    std::unique_ptr<unsigned char[]> image;
    size_t imageLength = 0;
};
