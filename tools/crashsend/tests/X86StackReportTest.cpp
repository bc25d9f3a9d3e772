#include "SyntheticMinidump.h"

#include <ToolRun.h>
#include <minidump/Minidump.h>
#include <minidump/StackReport.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const uint32_t ModuleBase = 0x08048000, StackStart = 0xbfff0000;
const QByteArray BuildId = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f1011121314");

// The registers of a 32-bit x86 thread context, at their places in the 716-byte record.
QByteArray x86Context(uint32_t eip, uint32_t ebp)
{
    QByteArray context(716, '\0');
    // edi, esi, ebx, edx, ecx, eax, ebp, eip, eflags, esp
    const std::map<int, uint32_t> registers = {{156, 0xd1d1}, {160, 0xe5e5}, {164, 0xb0b0}, {168, 0xeded},
                                               {172, 0xecec}, {176, 0xeaea}, {180, ebp},    {184, eip},
                                               {192, 0x246},  {196, StackStart}};
    for (const auto &r : registers)
        SyntheticMinidump::set(context, r.first, r.second);
    return context;
}

// A dump of one x86 thread stopped at module offset 0x100, whose stack holds the given words
// (by offset from its start, 64 bytes in all), in the one module "x86prog"; the system information
// may name another processor.
QByteArray x86Dump(const QString &folder, uint32_t ebp, const std::map<int, uint32_t> &words, uint16_t architecture = 0)
{
    QByteArray stack(64, '\0');
    for (const auto &word : words)
        SyntheticMinidump::set(stack, word.first, word.second);
    SyntheticMinidump dump(architecture);
    dump.addThread(1, x86Context(ModuleBase + 0x100, ebp), StackStart, stack);
    // Nothing at that path: no symbols come from the module's own file.
    dump.addModule(ModuleBase, 0x4000, folder + "/x86prog", BuildId);
    return dump.bytes();
}

// The innermost frame has every register, eflags last, wrapped before column 80.
std::string innermost(const char *function, const char *ebp)
{
    return std::string(" 0  x86prog") + function + "\n    eip = 0x08048100   esp = 0xbfff0000   ebp = " + ebp
           + "   ebx = 0x0000b0b0\n"
             "    esi = 0x0000e5e5   edi = 0x0000d1d1   eax = 0x0000eaea   ecx = 0x0000ecec\n"
             "    edx = 0x0000eded   efl = 0x00000246\n"
             "    Found by: given as instruction pointer in context\n";
}

struct Walk
{
    const char *how;
    uint32_t ebp;
    std::map<int, uint32_t> stack;
    const char *symbols; // the module's symbol file after its MODULE line, or null for none
    std::string frames;
};

void PrintTo(const Walk &walk, std::ostream *out)
{
    *out << walk.how;
}

// Each way of finding the caller reads 32-bit words: a word of the caller's own after each one the
// walk needs spoils any wider read.
class X86StackReport : public ::testing::TestWithParam<Walk>
{
};

TEST_P(X86StackReport, WalksTwoFramesAndPrintsThe32BitRegisters)
{
    const Walk &walk = GetParam();
    QTemporaryDir dir;
    const QString symbols = dir.filePath("symbols"), path = dir.filePath("x86.dmp");
    const std::string id = debugIdentifierOf(reinterpret_cast<const uint8_t *>(BuildId.constData()), size_t(BuildId.size()));
    ASSERT_TRUE(QDir().mkpath(symbols + "/x86prog/" + QString::fromStdString(id)));
    if (walk.symbols) {
        QFile file(symbols + "/x86prog/" + QString::fromStdString(id) + "/x86prog.sym");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("MODULE Linux x86 " + id + " x86prog\n" + walk.symbols).c_str());
    }
    ASSERT_TRUE(writeWholeFile(path, x86Dump(dir.path(), walk.ebp, walk.stack)));
    QString info, log, errors;
    ASSERT_TRUE(processDumpWithSymbolDirectory(path, symbols, info, log, errors)) << errors.toStdString();
    const std::string warning = walk.symbols ? "" : "  (WARNING: No symbols, x86prog, " + id + ")";
    EXPECT_EQ(info.toStdString(), std::string("Operating system: Linux\n"
                                              "                  4.19.0 #1 SMP\n"
                                              "CPU: x86\n"
                                              "     1 CPU\n\n"
                                              "GPU: UNKNOWN\n\n"
                                              "No crash\n"
                                              "Process uptime: not available\n\n"
                                              "Thread 0\n")
                                      + walk.frames
                                      + "\nLoaded modules:\n0x08048000 - 0x0804bfff  x86prog  ???  (main)" + warning + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Walks, X86StackReport,
    ::testing::Values(
        // caller ebp = [ebp], caller eip = [ebp + 4], caller esp = ebp + 8
        Walk{"FramePointer", StackStart + 0x10, {{0x10, 0}, {0x14, ModuleBase + 0x250}, {0x18, 0x7777}}, nullptr,
             innermost(" + 0x100", "0xbfff0010") + " 1  x86prog + 0x24f\n"
                                                 "    eip = 0x08048250   esp = 0xbfff0018   ebp = 0x00000000\n"
                                                 "    Found by: previous frame's frame pointer\n"},
        // No frame pointer: the return address is the first word that lies in a module, four bytes on.
        Walk{"Scanning", 0, {{0, 0x11111111}, {4, ModuleBase + 0x250}, {8, 0x7777}}, nullptr,
             innermost(" + 0x100", "0x00000000") + " 1  x86prog + 0x24f\n"
                                                 "    eip = 0x08048250   esp = 0xbfff0008   ebp = 0x00000000\n"
                                                 "    Found by: stack scanning\n"},
        // The rules restore ebx and the return address; the other registers a callee keeps carry over.
        Walk{"CallFrameInfo", 0, {{8, 0xcafe}, {0xc, ModuleBase + 0x250}, {0x10, 0x7777}},
             "FUNC 100 20 0 crash\nFUNC 240 40 0 caller\n"
             "STACK CFI INIT 100 20 .cfa: $esp 16 + .ra: .cfa -4 + ^ $ebx: .cfa -8 + ^\n",
             innermost("!crash + 0x0", "0x00000000")
                 + " 1  x86prog!caller + 0xf\n"
             "    eip = 0x08048250   esp = 0xbfff0010   ebp = 0x00000000   ebx = 0x0000cafe\n"
             "    esi = 0x0000e5e5   edi = 0x0000d1d1\n"
             "    Found by: call frame info\n"}),
    [](const ::testing::TestParamInfo<Walk> &info) { return std::string(info.param.how); });

// A dump of another processor is refused by name, and nothing is printed.
TEST(X86StackReport, OtherProcessorsAreNotSupported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("other.dmp");
    const struct
    {
        uint16_t architecture;
        const char *name;
    } cases[] = {{5, "ARM"}, {12, "ARM64"}, {0x7777, "0x7777"}};
    for (const auto &c : cases) {
        ASSERT_TRUE(writeWholeFile(path, x86Dump(dir.path(), 0, {}, c.architecture)));
        QString info, log, errors;
        EXPECT_FALSE(processDumpWithSymbolDirectory(path, dir.path(), info, log, errors)) << c.name;
        EXPECT_TRUE(info.isEmpty()) << info.toStdString();
        EXPECT_EQ(errors, "Minidump " + path + " could not be read: the processor architecture " + c.name
                              + " is not supported\n");
    }
}

} // namespace
