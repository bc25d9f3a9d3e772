#include "LoadFileFactory.h"

#include "BinaryLoadFile.h"
#include "HexLoadFile.h"
#include "IntelHexLoadFile.h"
#include "SRecordLoadFile.h"
#include "TIHexLoadFile.h"

#include <cstring>

namespace {

bool endsWith(const char *text, size_t length, const char *suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::memcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}

template <typename Reader>
LoadFileInterface *makeReader(const char *fileName)
{
    return new Reader(fileName);
}

struct Maker {
    const char *type;
    LoadFileInterface *(*make)(const char *fileName);
};

const Maker makers[] = {
    {"bin", makeReader<BinaryLoadFile>},   {"ihex", makeReader<IntelHexLoadFile>},
    {"hex", makeReader<HexLoadFile>},      {"tihex", makeReader<TIHexLoadFile>},
    {"srec", makeReader<SRecordLoadFile>},
};

} // namespace

LoadFileFactory::LoadFileFactory()
    : types{{"bin", "*.bin *.rom", "Binary"},
            {"ihex", "*.hex", "Intel Hex"},
            {"hex", "*.lst", "Hex"},
            {"tihex", "*.txt", "TI Hex"},
            {"srec", "*.s19 *.srec", "Motorola S-Record"}}
{
}

LoadFileFactory::~LoadFileFactory() = default;

LoadFileInterface *LoadFileFactory::create(const char *fileName, const char *typeName)
{
    if (!fileName || !typeName)
        return nullptr;
    for (const Maker &maker : makers)
        if (std::strcmp(typeName, maker.type) == 0)
            return maker.make(fileName);
    return nullptr;
}

void LoadFileFactory::release(LoadFileInterface *file)
{
    delete file;
}

const char *LoadFileFactory::typeFromFileName(const char *fileName)
{
    if (!fileName)
        return nullptr;
    static const struct {
        const char *suffix;
        const char *type;
    } extensions[] = {
        {".bin", "bin"},   {".BIN", "bin"},   {".rom", "bin"},    {".ROM", "bin"},    {".hex", "ihex"},
        {".HEX", "ihex"},  {".lst", "hex"},   {".LST", "hex"},    {".txt", "tihex"},  {".TXT", "tihex"},
        {".srec", "srec"}, {".SREC", "srec"}, {".s19", "srec"},   {".S19", "srec"},
    };
    const size_t length = std::strlen(fileName);
    for (const auto &extension : extensions)
        if (endsWith(fileName, length, extension.suffix))
            return extension.type;
    return nullptr;
}
