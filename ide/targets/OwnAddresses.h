#pragma once
// The addresses of a load file opened by the target memory commands: those it carries or the
// project gives; the user is never asked for one.
#include <target/loadfiles/ProjectLoadFileListHelperFunctions.h>

class OwnAddresses : public ProjectLoadFileListHelperFunctions
{
public:
    bool loadAddress(uint64_t &) override { return false; }
    bool startAddress(uint64_t &) override { return false; }
};
