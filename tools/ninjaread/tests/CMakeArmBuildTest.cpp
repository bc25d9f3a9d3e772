// A CMake project configured for an Arm cross build: ninja builds it, ninjaread imports it and
// tembrel builds the imported solution. Each object's compile line must carry what ninja's does,
// and the program the same instructions; a project that ccfront builds runs, when tembrel builds
// it through ccfront, as ninja's program does.
#include "NinjareadRunner.h"
#include "QtPrinters.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CompileLine {
    QString source;
    QSet<QString> defines;
    QSet<QString> includes;
    QSet<QString> flags;
};

// Compile lines by object file, paths made absolute against the build folder. The dependency-file
// options, which the two builders spell differently, are left out.
QMap<QString, CompileLine> compileLines(const QByteArray &listing, const QString &folder)
{
    QMap<QString, CompileLine> lines;
    const QDir base(folder);
    for (QString text : QString::fromLocal8Bit(listing).split('\n')) {
        text.remove(QRegularExpression("^[0-9]+>"));
        if (!text.contains(" -c "))
            continue;
        // The words as the shell gives them to the compiler.
        const PeerResult split =
            runPeerProgram("sh", {"-c", "for word in " + text + "; do printf '%s\\n' \"$word\"; done"}, folder);
        QStringList words = QString::fromLocal8Bit(split.output).split('\n', Qt::SkipEmptyParts);
        words.removeFirst();
        CompileLine line;
        QString object;
        for (int i = 0; i < words.size(); ++i) {
            const QString &word = words.at(i);
            if (word == "-o" || word == "-MT" || word == "-MF" || word == "-MQ") {
                const QString value = words.value(++i);
                if (word == "-o")
                    object = value;
            } else if (word.startsWith("-D")) {
                line.defines << word;
            } else if (word.startsWith("-I")) {
                line.includes << QFileInfo(base, word.mid(2)).canonicalFilePath();
            } else if (!word.startsWith('-')) {
                line.source = QFileInfo(base, word).canonicalFilePath();
            } else if (word != "-c" && word != "-MD") {
                line.flags << word;
            }
        }
        lines[object] = line;
    }
    return lines;
}

// The disassembly of an object or program, without the line that names the file.
QStringList disassembly(const QString &file)
{
    const PeerResult dump = runPeerProgram("arm-none-eabi-objdump", {"-d", file}, ".");
    QStringList kept;
    for (const QString &line : QString::fromLocal8Bit(dump.output).split('\n'))
        if (!line.contains("file format"))
            kept << line;
    return kept;
}

// The object files below the folder, by their paths relative to it.
QStringList objectFiles(const QString &folder)
{
    QStringList objects;
    QDirIterator it(folder, {"*.obj"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        objects << QDir(folder).relativeFilePath(it.next());
    objects.sort();
    return objects;
}

struct Project {
    const char *name;
    const char *source;
    QStringList programs;
};

void PrintTo(const Project &project, std::ostream *stream)
{
    *stream << project.name;
}

// A scratch folder in which a copy of a project is configured and built with the peers, imported
// and built again by tembrel.
class CMakeBuildFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"cmake", "ninja", "arm-none-eabi-gcc", "arm-none-eabi-objdump"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
    }

    // Copies the project to "src", configures it for Ninja in the build folder with the CMake
    // options, which name the copy as "<src>", and lets ninja build it; a failure gives its
    // message, success nothing.
    std::string buildCopyWithNinja(const QString &project, QStringList options)
    {
        const QString source = scratch.filePath("src");
        if (runPeerProgram("cp", {"-r", project, source}, scratch.path()).exitCode != 0)
            return "cannot copy " + project.toStdString();
        QDir().mkpath(build);
        options.replaceInStrings("<src>", source);
        const PeerResult configured =
            runPeerProgram("cmake", QStringList{"-G", "Ninja"} + options + QStringList{source}, build);
        if (configured.exitCode != 0)
            return configured.errors.toStdString();
        const PeerResult built = runPeerProgram("ninja", {}, build);
        return built.exitCode == 0 ? std::string() : built.output.toStdString();
    }

    // Imports the manifest with ninjaread and rebuilds the solution in the configuration with
    // tembrel; a failure gives its messages, success nothing.
    std::string importAndRebuild(const QString &configuration)
    {
        const PeerResult imported = runNinjaread({"-template", ""}, build);
        if (imported.exitCode != 0)
            return imported.errors.toStdString();
        const PeerResult rebuilt = runPeerProgram(QUENMARK_INSTALL_DIR "/bin/tembrel",
                                                  {"-config", configuration, "-rebuild", "build.duz"}, build);
        return rebuilt.exitCode == 0 ? std::string() : (rebuilt.output + rebuilt.errors).toStdString();
    }

    QTemporaryDir scratch;
    const QString build = scratch.filePath("build");
};

class CMakeArmBuildTest : public CMakeBuildFolder, public ::testing::WithParamInterface<Project>
{
};

TEST_P(CMakeArmBuildTest, TheImportedSolutionBuildsWhatNinjaBuilds)
{
    ASSERT_EQ(buildCopyWithNinja(GetParam().source,
                                 {"-DCMAKE_TOOLCHAIN_FILE=" QUENMARK_SOURCE_DIR
                                  "/tools/ninjaread/ninja/tests/data/cmake-multi/arm-none-eabi.cmake"}),
              "");
    // tembrel writes its objects where ninja wrote its own: ninja's are kept aside.
    const QString kept = scratch.filePath("ninja");
    const QStringList objects = objectFiles(build);
    ASSERT_FALSE(objects.isEmpty());
    for (const QString &file : GetParam().programs + objects) {
        QDir().mkpath(QFileInfo(kept + '/' + file).path());
        ASSERT_TRUE(QFile::copy(build + '/' + file, kept + '/' + file)) << file.toStdString();
    }
    const QMap<QString, CompileLine> expected =
        compileLines(runPeerProgram("ninja", {"-t", "commands"}, build).output, build);

    ASSERT_EQ(importAndRebuild("External GCC"), "");
    // The exported script holds the same commands as shell words; the echo shows them as plain text.
    const PeerResult script = runPeerProgram(QUENMARK_INSTALL_DIR "/bin/tembrel",
                                             {"-config", "External GCC", "-export-build", "build.duz"}, build);
    ASSERT_EQ(script.exitCode, 0) << script.errors.toStdString();
    const QMap<QString, CompileLine> actual = compileLines(script.output, build);

    ASSERT_EQ(expected.keys(), actual.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const CompileLine &want = it.value();
        const CompileLine &got = actual.value(it.key());
        const std::string object = it.key().toStdString();
        EXPECT_EQ(got.source, want.source) << object;
        EXPECT_EQ(got.defines, want.defines) << object;
        // The assembler step also searches the folder it runs in, the build folder.
        EXPECT_EQ(got.includes - QSet<QString>{QDir(build).canonicalPath()}, want.includes) << object;
        // tembrel adds its own (-xc, -fmessage-length=0, the ABI); all of ninja's must be there.
        for (const QString &flag : want.flags)
            EXPECT_TRUE(got.flags.contains(flag)) << object << " lacks " << flag.toStdString();
    }
    // The same code in every object and program, and the same layout of each program: the import
    // links as the manifest does.
    for (const QString &file : objects + GetParam().programs)
        EXPECT_EQ(disassembly(build + '/' + file), disassembly(kept + '/' + file)) << file.toStdString();
    for (const QString &program : GetParam().programs)
        EXPECT_TRUE(disassembly(build + '/' + program).join('\n').contains("<main>:")) << program.toStdString();
}

// A static library, an executable, a generated source and per-target definitions; benchmarks in
// the style of embench, with an assembler source and per-target options; and a library in the
// shape of CoreMark's with public include folder and definitions, beside a module built as C90.
INSTANTIATE_TEST_SUITE_P(Projects, CMakeArmBuildTest,
                         ::testing::Values(Project{"MultiTarget",
                                                   QUENMARK_SOURCE_DIR "/tools/ninjaread/ninja/tests/data/cmake-multi",
                                                   {"app"}},
                                           Project{"Benchmarks", QUENMARK_TEST_DATA "/cmake-bench",
                                                   {"crc32", "matmult"}},
                                           Project{"CoreMark", QUENMARK_TEST_DATA "/cmake-coremark", {"coremark"}}),
                         [](const ::testing::TestParamInfo<Project> &info) { return std::string(info.param.name); });

// The "Internal CCFRONT" configuration links every executable through ccfront with the start-up
// sources of the installation's source/ folder: the program starts, constructs, allocates and
// ends as the one that ninja linked with ccfront, and is the same program.
class CMakeCcfrontBuildTest : public CMakeBuildFolder
{
};

TEST_F(CMakeCcfrontBuildTest, TheInternalCcfrontBuildRunsAsNinjasProgram)
{
    ASSERT_EQ(buildCopyWithNinja(QUENMARK_TEST_DATA "/cmake-ccfront",
                                 {"-DCMAKE_TOOLCHAIN_FILE=<src>/ccfront.cmake",
                                  "-DCMAKE_C_COMPILER=" QUENMARK_INSTALL_DIR "/bin/ccfront"}),
              "");
    const QString ulbrac = QUENMARK_INSTALL_DIR "/bin/ulbrac";
    const PeerResult expected = runPeerProgram(ulbrac, {"startup.elf"}, build);
    ASSERT_EQ(expected.output, "constructed 42, zeroed 0, from the heap, scaled 421\n")
        << expected.errors.toStdString();
    const QStringList code = disassembly(build + "/startup.elf");
    ASSERT_TRUE(QFile::remove(build + "/startup.elf"));

    ASSERT_EQ(importAndRebuild("Internal CCFRONT"), "");
    const PeerResult ran = runPeerProgram(ulbrac, {"startup.elf"}, build);
    EXPECT_EQ(ran.output, expected.output) << ran.errors.toStdString();
    EXPECT_EQ(ran.exitCode, expected.exitCode);
    EXPECT_EQ(ran.exitCode, 3);
    // The start-up sources add nothing to what ccfront's link takes from the installation.
    EXPECT_EQ(disassembly(build + "/startup.elf"), code);
}

}  // namespace
