#pragma once
// Running the cross toolchain's programs from the tests, and reading objdump's listing
// into instruction boundaries, lengths and branch targets.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace PeerTools {

// Standard output of a shell command line built from quoted words; exit status in status.
std::string run(const std::string &commandLine, int *status = nullptr);
std::string quoted(const std::string &word);
bool available(const std::string &program);
// objdump's lines for raw bytes ("-D -b binary" with further options, such as "-marm"), by
// offset: each line from its raw value on ("ed953a05 \tvldr\ts6, [r5, #20]").
std::map<uint32_t, std::string> objdumpBlob(const std::vector<uint8_t> &blob,
                                            const std::string &options);

struct PeerInstruction {
    uint32_t address;
    uint32_t length;
    std::string mnemonic;
    bool hasTarget;
    uint32_t target;
    bool undefined;
    std::vector<uint32_t> units; // as listed: one A32 word, or one or two Thumb halfwords
    std::string text;            // mnemonic and operands as objdump prints them
};

// "member|section" (member as objdump names it, the n-th one of that name counted from
// 0 after a "#") to the section's instruction lines, data lines left out.
std::map<std::string, std::vector<PeerInstruction>> parseObjdump(const std::string &listing);

} // namespace PeerTools
