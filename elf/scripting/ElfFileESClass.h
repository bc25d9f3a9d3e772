#pragma once
// The "ElfFile" script object: one ELF file that scripts load, read and patch by address, take
// programs and sections from, checksum and save.
#include "ElfFile.h"

#include "script/ESClass.h"

class ElfFileESClass : public ESClass
{
public:
    ElfFileESClass();
    ~ElfFileESClass() override;

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *install(ESContext *context) override;

    ElfFile elfFile;

private:
    ESValue callMember(ESContext *context, int member, int argc, const ESValue *argv);
    // The bytes of a range as peekBytes and crc32 take them; false for a length below 1.
    bool gatherBytes(ESContext *context, int argc, const ESValue *argv, std::vector<uint8_t> &bytes);
    // Where one loadable program holds the whole range at the address argument, else null.
    uint8_t *rangeAt(ESContext *context, int argc, const ESValue *argv, int flagArgument, uint32_t size);
};
