/*
 * Builds small ELF files with the cross and host compilers and turns files or raw bytes into
 * ElfFile objects for the tests. Each program accessor compiles its source on the first call
 * through one shared helper and keeps the resulting path. Later calls return that same path, even
 * an empty one after a failed build. Sources, outputs and the linker map share the scratch folder.
 */
#include "ElfTestSupport.h"

#include "base/core/HException.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstring>

namespace {

// main calls add(5, 2), which reads table[5 & 3] = table[1] = 2 and returns 9; the mask keeps the
// index within 0 to 3. The source has initialised, constant and zero-filled data, a virtual call
// and both C and C++ linkage.
const char *const programSource = R"(
#include <string.h>
int counter = 5;
const int table[4] = {1, 2, 3, 4};
static char buffer[1536];
struct Shape { virtual int area() const { return 1; } int size(int scale) const; };
int Shape::size(int scale) const { return area() * scale; }
extern "C" int add(int a, int b) { return a + b + table[a & 3]; }
extern "C" void _exit(int) { for (;;) {} }
int main() { Shape s; memset(buffer, counter, sizeof buffer); return add(counter, s.size(2)); }
)";

QString build(const QString &name, const QString &compiler, const QStringList &flags, const char *source,
              const char *suffix = ".cpp")
{
    // The suffix is appended to the whole name, so "arm.elf" gives the source "arm.elf.cpp" and
    // leaves "arm.elf" free for the output.
    const QString sourcePath = scratchFile(name + QLatin1String(suffix), source);
    const QString output = scratchPath(name);
    // The flags precede the source because the compiler applies "-x" only to the files after it.
    const ToolResult r = runTool(compiler, QStringList(flags) << sourcePath << QStringLiteral("-o") << output);
    if (r.status != 0) {
        qWarning("%s failed: %s", qPrintable(compiler), r.err.constData());
        return QString();
    }
    return output;
}

} // namespace

const QString &armProgram()
{
    // The static is initialised once; a failed build is not tried again in this process.
    static const QString path =
        build(QStringLiteral("arm.elf"), QStringLiteral("arm-none-eabi-gcc"),
              {"-mcpu=cortex-m4", "-mthumb", "-O1", "-g", "-fno-exceptions", "-fno-rtti", "--specs=nosys.specs",
               "-Wl,--print-memory-usage", "-Wl,-Map=" + scratchPath("arm.map"), "-x", "c++"},
              programSource);
    return path;
}

const QString &armBigEndianProgram()
{
    // The source is C, so the entry symbol stays plain "start", as the linker option names it.
    // Fixed section addresses make results predictable, and 0x11223344 is stored as the bytes 11
    // 22 33 44.
    static const QString path = build(QStringLiteral("armbe.elf"), QStringLiteral("arm-none-eabi-gcc"),
                                      {"-mbig-endian", "-mcpu=cortex-r4", "-marm", "-O1", "-nostdlib",
                                       "-Wl,-e,start", "-Wl,-Ttext=0x1000", "-Wl,-Tdata=0x4000"},
                                      "int data = 0x11223344; const char text[] = \"big\";\n"
                                      "int twice(int x) { return 2 * x + data; }\n"
                                      "void start(void) { data = twice(text[0]); for (;;) {} }\n",
                                      ".c");
    return path;
}

const QString &armObjectWithStackSizes()
{
    // With "-c" nothing is linked, so use() may stay undefined. The 100-byte array gives large() a
    // clearly bigger frame than small().
    static const QString path =
        build(QStringLiteral("stack.o"), QStringLiteral("clang"),
              {"--target=arm-none-eabi", "-mcpu=cortex-m3", "-mthumb", "-O1", "-ffunction-sections",
               "-fstack-size-section", "-c"},
              "int use(char *);\nint small(int x) { return x + 1; }\n"
              "int large(void) { char b[100]; return use(b); }\n",
              ".c");
    return path;
}

const QString &hostProgram()
{
    static const QString path = build(QStringLiteral("host.elf"), QStringLiteral("g++"), {"-O1", "-g"},
                                      "#include <cstdio>\nint value = 3;\n"
                                      "namespace n { int f(int x) { return x + value; } }\n"
                                      "int main() { std::printf(\"%d\\n\", n::f(1)); }\n");
    return path;
}

std::unique_ptr<ElfFile> loadElf(const QString &path, bool demangle)
{
    auto elf = std::make_unique<ElfFile>(demangle, 0, 0);
    elf->load(Path(path));
    return elf;
}

std::unique_ptr<ElfFile> parseElf(const QByteArray &image, uint64_t loadOffset, uint64_t relocationLimit)
{
    // The offset and limit go to the constructor, since parse takes only the bytes and their
    // count.
    auto elf = std::make_unique<ElfFile>(false, loadOffset, relocationLimit);
    elf->path = Path("image");
    // The extra byte is never set and not counted: a 52-byte image gets 53 bytes, and parse is
    // told 52.
    uint8_t *copy = new uint8_t[size_t(image.size()) + 1];
    std::memcpy(copy, image.constData(), size_t(image.size()));
    elf->parse(copy, uint64_t(image.size()));
    return elf;
}

QString parseError(const QByteArray &image)
{
    try {
        parseElf(image);
    } catch (const HException &e) {
        // Other exception types pass through to the caller.
        return QString::fromStdString(e.message);
    }
    return QString();
}

QStringList newlibArchives()
{
    QStringList archives;
    QDirIterator it(QStringLiteral("/usr/lib/arm-none-eabi/lib"), {"libc.a", "libm.a"}, QDir::Files,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        archives << it.next();
    // Directory iteration has no fixed order; sorting makes the list repeatable.
    archives.sort();
    return archives;
}
