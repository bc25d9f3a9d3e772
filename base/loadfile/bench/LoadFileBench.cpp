// Converting large load files with our readers and writers against srec_cat doing the same
// conversion (Intel hex and S-records, 32 MiB) and objcopy writing a 64 MiB binary image, in
// one run, with the time ratios (below 1 means ours is faster). Our writers flush the file to disk
// before it takes its name and the peers do not, so the binary image is also compared with objcopy
// followed by the same flush.
#include "BinaryBuffer.h"
#include "BinaryLoadFile.h"
#include "IntelHexBuffer.h"
#include "IntelHexLoadFile.h"
#include "SRecordBuffer.h"
#include "SRecordLoadFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

const QString folder = QStringLiteral("/tmp/quenmark-loadfile-bench");

QString place(const char *name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

void runOrDie(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
}

// Pseudo-random bytes, so that no side gains from regular data.
void writeRandomFile(const QString &name, qint64 size)
{
    if (QFileInfo(name).size() == size)
        return;
    std::FILE *out = std::fopen(qPrintable(name), "wb");
    std::mt19937_64 random(20261219);
    std::vector<uint64_t> block(1 << 16);
    for (qint64 done = 0; done < size; done += qint64(block.size() * 8)) {
        std::generate(block.begin(), block.end(), random);
        std::fwrite(block.data(), 8, block.size(), out);
    }
    std::fclose(out);
}

void prepareInputs()
{
    QDir().mkpath(folder);
    writeRandomFile(place("image32.bin"), qint64(32) << 20);
    writeRandomFile(place("image64.bin"), qint64(64) << 20);
    if (!QFileInfo::exists(place("in.hex")))
        runOrDie("srec_cat", {place("image32.bin"), "-binary", "-offset", "0x08000000", "-o", place("in.hex"), "-intel"});
    if (!QFileInfo::exists(place("in.srec")))
        runOrDie("srec_cat",
                 {place("image32.bin"), "-binary", "-offset", "0x08000000", "-o", place("in.srec"), "-motorola"});
    if (!QFileInfo::exists(place("image64.elf")))
        runOrDie("arm-none-eabi-objcopy", {"-I", "binary", "-O", "elf32-littlearm", "--change-section-address",
                                           ".data=0x08000000", place("image64.bin"), place("image64.elf")});
}

// The best of three runs, in seconds.
double bestOfThree(const std::function<void()> &work)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Byte by byte, as the memory window and the upload dialog write.
void copySections(LoadFileInterface &file, CodeBuffer &writer)
{
    for (const auto &section : file.sections()) {
        writer.setAddress(uint32_t(section->address()));
        const unsigned char *bytes = section->data(false);
        for (uint32_t i = 0, size = section->size(); i < size; ++i)
            writer.writeByte(bytes[i]);
    }
    writer.finish(0);
}

void writeBinary()
{
    BinaryLoadFile file(qPrintable(place("image64.bin")));
    file.setLoadAddress(0x08000000);
    BinaryBuffer writer(place("ours.bin").toStdString());
    copySections(file, writer);
}

template <typename Reader, typename Writer>
void convert(const char *input, const char *output)
{
    Reader file(qPrintable(place(input)));
    Writer writer(place(output).toStdString());
    copySections(file, writer);
}

void flushToDisk(const QString &name)
{
    const int descriptor = ::open(qPrintable(name), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        std::fprintf(stderr, "cannot flush %s\n", qPrintable(name));
        std::exit(1);
    }
    ::close(descriptor);
}

void report(const char *what, double ours, double peer, const char *peerName)
{
    std::printf("%-34s ours %7.0f ms   %-8s %7.0f ms   ratio %.2f\n", what, ours * 1000, peerName, peer * 1000,
                ours / peer);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    prepareInputs();

    // An argument picks the conversions to run: "hex", "srec" or "bin".
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&only](const char *name) { return only.isEmpty() || only == QLatin1String(name); };

    if (wanted("hex")) {
        std::printf("Intel hex read alone: %.0f ms\n",
                    1000 * bestOfThree([] { IntelHexLoadFile(qPrintable(place("in.hex"))).sections(); }));
        report("Intel hex 32 MiB read and write",
               bestOfThree([] { convert<IntelHexLoadFile, IntelHexBuffer>("in.hex", "ours.hex"); }),
               bestOfThree([] { runOrDie("srec_cat", {place("in.hex"), "-intel", "-o", place("peer.hex"), "-intel"}); }),
               "srec_cat");
    }
    if (wanted("srec")) {
        std::printf("S-records read alone: %.0f ms\n",
                    1000 * bestOfThree([] { SRecordLoadFile(qPrintable(place("in.srec"))).sections(); }));
        report("S-records 32 MiB read and write",
               bestOfThree([] { convert<SRecordLoadFile, SRecordBuffer>("in.srec", "ours.srec"); }),
               bestOfThree([] { runOrDie("srec_cat", {place("in.srec"), "-o", place("peer.srec"), "-motorola"}); }),
               "srec_cat");
    }
    if (wanted("bin")) {
        const double objcopy = bestOfThree(
            [] { runOrDie("arm-none-eabi-objcopy", {"-O", "binary", place("image64.elf"), place("peer.bin")}); });
        const double ours = bestOfThree(writeBinary);
        report("binary 64 MiB, byte by byte", ours, objcopy, "objcopy");
        const double objcopyFlushed = bestOfThree([] {
            runOrDie("arm-none-eabi-objcopy", {"-O", "binary", place("image64.elf"), place("peer.bin")});
            flushToDisk(place("peer.bin"));
        });
        report("binary 64 MiB, both flushed", ours, objcopyFlushed, "objcopy");
    }
    return 0;
}
