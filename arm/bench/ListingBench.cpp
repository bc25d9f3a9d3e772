// Listing 1 MB of Thumb code against arm-none-eabi-objdump -d of the same object, in one run:
// prints both times and their ratio (ours / objdump).
#include "ARMArchitecture.h"
#include "ARMDisassembler.h"
#include "DisassemblyLineMap.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The path goes into the linker command and both error messages. Its v7e-m+fp build agrees with
// the -march=armv7e-m+fp given to the assembler and the v7EM given to our disassembler.
const char *const library = "/usr/lib/arm-none-eabi/lib/thumb/v7e-m+fp/hard/libc.a";

// True when the command line ends with exit status zero. For a chain the status is that of the
// last command run, which matters for the link step in main.
bool shell(const std::string &command)
{
    return std::system(command.c_str()) == 0;
}

// A file that cannot be opened gives an empty vector, not an error, because the iterator of a
// failed stream equals the end iterator. Callers have to check the size.
std::vector<uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Times three runs on the steady clock and keeps the shortest, so that a run slowed by other load
// on the machine does not count. The starting value of 1e9 seconds is simply larger than a real
// run.
template <typename Run> double fastestSeconds(Run run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        run();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main()
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quenmark-arm-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string folder = pattern;
    // The code of the whole C library, linked into one image.
    if (!shell("cd " + folder + " && arm-none-eabi-ld --whole-archive " + library
               + " -e 0 --noinhibit-exec -o library.elf 2>/dev/null;"
                 " arm-none-eabi-objcopy -O binary -j .text library.elf library.bin")) {
        // Reached when objcopy fails. The linker's own status is dropped by the semicolon, since
        // --noinhibit-exec is there to write an image even when symbols stay unresolved.
        std::fprintf(stderr, "error: cannot link %s\n", library);
        return 1;
    }
    std::vector<uint8_t> code = readFile(folder + "/library.bin");
    // Also catches a missing library.bin, which reads as empty. Without this test the filling loop
    // below would insert nothing on each pass and would not end.
    if (code.size() < 4096) {
        std::fprintf(stderr, "error: no code in %s\n", library);
        return 1;
    }
    // 1 MB of it, repeated, as one Thumb code section of an object.
    std::vector<uint8_t> megabyte;
    // Trims each copy to a multiple of four bytes, so 4099 bytes of code would add 4096 and the
    // next copy starts word-aligned. The last copy may overshoot 1 MB.
    while (megabyte.size() < (1u << 20))
        megabyte.insert(megabyte.end(), code.begin(), code.end() - (code.size() & 3));
    // Cuts off the overshoot of the last copy.
    megabyte.resize(1u << 20);
    {
        // The inner block closes this stream at its end, so the text is flushed to disk before the
        // assembler reads it.
        std::ofstream source(folder + "/bench.s");
        source << "\t.syntax unified\n\t.thumb\n\t.text\n";
        // The longest line, a tab, ".inst.w 0x", eight digits and a newline, takes 20 characters
        // plus the terminator.
        char line[32];
        for (size_t at = 0; at + 1 < megabyte.size();) {
            // Halfwords are little-endian: the bytes 00 BF give 0xBF00.
            uint32_t first = megabyte[at] | megabyte[at + 1] << 8;
            // Top five bits of 0x1D, 0x1E or 0x1F mark the first half of a 32-bit Thumb
            // instruction: 0xF000 >> 11 is 0x1E, while 0xE7FE gives 0x1C and is narrow. The second
            // test keeps the read of the other half inside the buffer.
            if ((first >> 11) >= 0x1D && at + 3 < megabyte.size()) {
                uint32_t second = megabyte[at + 2] | megabyte[at + 3] << 8;
                std::snprintf(line, sizeof line, "\t.inst.w 0x%04X%04X\n", first, second);
                at += 4;
            } else {
                std::snprintf(line, sizeof line, "\t.inst.n 0x%04X\n", first);
                at += 2;
            }
            source << line;
        }
    }
    if (!shell("cd " + folder + " && arm-none-eabi-as -march=armv7e-m+fp -o bench.o bench.s"
               " && arm-none-eabi-objcopy -O binary -j .text bench.o bench.bin")) {
        std::fprintf(stderr, "error: cannot assemble the benchmark object\n");
        return 1;
    }
    // The bytes are read back from the assembled object, so the listing gets the contents of the
    // very section that objdump disassembles.
    std::vector<uint8_t> bytes = readFile(folder + "/bench.bin");

    // The object as the listing sees it: its code section and its $t mapping symbol.
    ElfDwarfFile image(Path(QString::fromStdString(folder + "/bench.o")));
    image.elf = std::make_unique<ElfFile>(false, 0, 0);
    image.elf->load(image.path);
    const ElfSection *text = image.elf->findSection(QStringLiteral(".text"));
    // listRange receives the section and the raw bytes separately, so their sizes must agree
    // before one is used to describe the other.
    if (!text || text->sh_size != bytes.size()) {
        std::fprintf(stderr, "error: the benchmark object has no .text of the listed bytes\n");
        return 1;
    }

    size_t lineCount = 0;
    // The disassembler, line list and map are built and destroyed inside the timed run, so their
    // cost is counted and none of their contents carry over to the next run.
    double ours = fastestSeconds([&] {
        ARMDisassembler disassembler(v7EM, false, false);
        QStringList lines;
        DisassemblyLineMap map;
        // The range is given by its last byte, not one past it: 0 to 0xFFFFF for 1 MB.
        disassembler.listRange(&image, text, 0, uint32_t(bytes.size()) - 1, bytes.data(), lines, &map, true, true,
                               false, 0);
        lineCount = lines.size();
    });
    // This time includes starting a shell and objdump and reading bench.o, whereas our image was
    // loaded before its timing began.
    double theirs = fastestSeconds(
        [&] { shell("arm-none-eabi-objdump -d " + folder + "/bench.o > /dev/null"); });
    // Has to wait until here because the objdump runs still read bench.o from the folder.
    shell("rm -rf " + folder);
    // A ratio below 1 means our listing was faster: 0.5 s against 2.0 s prints 0.250.
    std::printf("listing %zu bytes (%zu lines): ours %.3f s, arm-none-eabi-objdump -d %.3f s, "
                "ratio %.3f\n",
                bytes.size(), lineCount, ours, theirs, ours / theirs);
    return 0;
}
