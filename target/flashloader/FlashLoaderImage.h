#pragma once
// Puts a loader's ELF image into target RAM and checks it arrived: the allocated sections moved by
// the file's load offset for a relocatable algorithm, the loadable segments otherwise. Create the
// loader over the file first: it takes its device record out of what is downloaded.
#include <cstdint>
#include <vector>

class ElfFile;
class TargetMemoryInterface;

class FlashLoaderImage
{
public:
    struct Part {
        uint32_t address;
        uint32_t size;
    };
    static void download(const ElfFile &file, TargetMemoryInterface &memory);
    // The target memory that `download` writes, in the order it writes it.
    static std::vector<Part> parts(const ElfFile &file);

private:
    template <class Visit> static void forEachPart(const ElfFile &file, Visit visit);
};
