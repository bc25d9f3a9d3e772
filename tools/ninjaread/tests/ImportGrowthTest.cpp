// The work of an import grows with its manifest no faster than the manifest does. Work is counted
// in instructions, under valgrind's callgrind, so that the count holds on a loaded machine: twice
// the statements may cost little more than twice the instructions beyond those of a start-up.
#include "NinjareadRunner.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// In the form CMake writes: `projects` static libraries of `files` C files each, every one with
// its definitions, include folders and flags; `all` names the libraries.
QByteArray librariesManifest(const QString &folder, int projects, int files)
{
    QByteArray text = "ninja_required_version = 1.5\n";
    QByteArray all = "build all: phony";
    for (int p = 0; p < projects; ++p) {
        const QByteArray name = "lib" + QByteArray::number(p);
        QDir(folder).mkpath("src/" + name);
        text += "rule C_COMPILER__" + name + "_\n  deps = gcc\n  depfile = $DEP_FILE\n"
                "  command = /usr/bin/arm-none-eabi-gcc $DEFINES $INCLUDES $FLAGS -MD -MT $out -MF $DEP_FILE -o $out "
                "-c $in\n"
                "rule C_STATIC_LIBRARY_LINKER__" + name + "_\n"
                "  command = $PRE_LINK && /usr/bin/arm-none-eabi-ar qc $TARGET_FILE $LINK_FLAGS $in && $POST_BUILD\n";
        QByteArray objects;
        for (int f = 0; f < files; ++f) {
            const QByteArray source = "src/" + name + "/f" + QByteArray::number(f) + ".c";
            writeText(folder + '/' + source, "int f" + QByteArray::number(f) + ";\n");
            const QByteArray object = "CMakeFiles/" + name + ".dir/" + source + ".obj";
            objects += ' ' + object;
            text += "build " + object + ": C_COMPILER__" + name + "_ " + source + "\n  DEFINES = -DLIB=" +
                    QByteArray::number(p) + " -DNAME=\\\"" + name + "\\\"\n  DEP_FILE = " + object +
                    ".d\n  FLAGS = -mcpu=cortex-m3 -mthumb -O2 -g -std=gnu11\n  INCLUDES = -Isrc/" + name +
                    " -Iinclude\n";
        }
        text += "build lib" + name + ".a: C_STATIC_LIBRARY_LINKER__" + name + "_" + objects +
                "\n  POST_BUILD = :\n  PRE_LINK = :\n  TARGET_FILE = lib" + name + ".a\n" + "build " + name +
                ": phony lib" + name + ".a\n";
        all += ' ' + name;
    }
    return text + all + '\n';
}

// `targets` phony targets over a source each, all of them named by `all`, or each naming the next.
QByteArray phonyManifest(const QString &folder, int targets, bool chain)
{
    QDir(folder).mkpath("src");
    QByteArray text;
    for (int t = 0; t < targets; ++t) {
        const QByteArray name = "t" + QByteArray::number(t);
        writeText(folder + "/src/" + name + ".c", "int " + name + ";\n");
        text += "build " + name + ": phony src/" + name + ".c";
        if (chain && t + 1 < targets)
            text += " t" + QByteArray::number(t + 1);
        text += '\n';
    }
    QByteArray all = "build all: phony";
    for (int t = 0; t < (chain ? std::min(targets, 1) : targets); ++t)
        all += " t" + QByteArray::number(t);
    return text + all + '\n';
}

// The instructions that ninjaread runs on the manifest; 0 when it fails.
qint64 importInstructions(const QByteArray &manifest, const QTemporaryDir &folder)
{
    writeText(folder.filePath("build.ninja"), manifest);
    const QString counts = folder.filePath("callgrind.out");
    const PeerResult run = runPeerProgram(
        "valgrind", {"--tool=callgrind", "--callgrind-out-file=" + counts, QUENMARK_INSTALL_DIR "/bin/ninjaread",
                     "-template", ""},
        folder.path());
    QFile::remove(counts);
    const QRegularExpressionMatch collected = QRegularExpression("Collected : (\\d+)").match(run.errors);
    return run.exitCode == 0 && collected.hasMatch() ? collected.captured(1).toLongLong() : 0;
}

struct Shape
{
    const char *name;
    // The manifest of step 0 (next to nothing: the start-up's work), 1 and 2 (twice the statements of 1).
    std::function<QByteArray(const QString &folder, int step)> manifest;
};

TEST(ImportGrowthTest, TwiceTheStatementsCostAboutTwiceTheWork)
{
    if (QStandardPaths::findExecutable("valgrind").isEmpty())
        GTEST_SKIP() << "valgrind is not installed";
    // The libraries grow in number and in files each: 1,500 statements, then 3,000.
    const Shape shapes[] = {
        {"libraries",
         [](const QString &folder, int step) {
             const int projects[] = {1, 2, 3}, files[] = {1, 750, 1000};
             return librariesManifest(folder, projects[step], files[step]);
         }},
        {"phony targets", [](const QString &folder, int step) { return phonyManifest(folder, 1500 * step, false); }},
        {"phony chain", [](const QString &folder, int step) { return phonyManifest(folder, 1500 * step, true); }},
    };
    for (const Shape &shape : shapes) {
        qint64 work[3] = {};
        for (int step = 0; step < 3; ++step) {
            QTemporaryDir folder;
            work[step] = importInstructions(shape.manifest(folder.path(), step), folder);
            ASSERT_GT(work[step], 0) << shape.name << ", step " << step;
        }
        // Quadratic work would make the ratio near 4; a linear import's is 2 and a little more.
        const double ratio = double(work[2] - work[0]) / double(work[1] - work[0]);
        EXPECT_LT(ratio, 2.4) << shape.name << ": " << work[0] << ", " << work[1] << " and " << work[2]
                              << " instructions";
    }
}

} // namespace
