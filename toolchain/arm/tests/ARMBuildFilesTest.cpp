// Output names of ARM compile steps, module interface files and the side files a clean deletes.
#include "ARMSystemFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class ARMBuildFilesTest : public ARMSystemFixture
{
protected:
    // The tests pass action 2 with the C file, 3 with the C++ file and 4 with the assembly file.
    // The path is relative to the project directory unless absolute is set.
    QString objectOf(ProjectElement *file, int action, bool absolute = false)
    {
        return system->outputPathFor(action, file, debug, absolute);
    }
    // Writes an empty file, with its directory.
    void touch(const QString &path)
    {
        // QFile creates the file but not its directory, so the directory has to be there before
        // open().
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
        // that returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // Returns what cleanFiles adds to an empty list, made relative to the project directory so
    // that expectations don't depend on where that directory lies. The order is kept, and the
    // tests compare it.
    QStringList cleaned(ProjectElement *element, int action, const QString &output)
    {
        QStringList files;
        system->cleanFiles(element, debug, action, output, files);
        for (QString &file : files)
            file = QDir(directory.path()).relativeFilePath(file);
        return files;
    }
};

TEST_F(ARMBuildFilesTest, ClangWithLinkTimeOptimisationWritesBitcodeObjects)
{
    const QString plain = objectOf(cFile, 2);
    // Guards the left(size - 2) below, which cuts the two characters of ".o": "main.o" becomes
    // "main" and then "main.bc".
    ASSERT_TRUE(plain.endsWith(QLatin1String("/main.o"))) << plain.toStdString();
    set({{"arm_compiler_variant", "clang"}, {"link_time_optimization", "Yes"}});
    EXPECT_EQ(objectOf(cFile, 2), plain.left(plain.size() - 2) + QStringLiteral(".bc"));
    EXPECT_EQ(objectOf(cFile, 2, true), directory.path() + QLatin1Char('/') + objectOf(cFile, 2));
    // Assembly keeps its ".o" under the same settings, as the bitcode suffix is for compiled
    // sources.
    EXPECT_TRUE(objectOf(asmFile, 4).endsWith(QLatin1String("/start.o")));
    set({{"arm_compiler_variant", "gcc"}});
    // Settings last from one set() to the next, so link-time optimisation is still on here; it
    // takes Clang as well to change the suffix.
    EXPECT_EQ(objectOf(cFile, 2), plain);
}

TEST_F(ARMBuildFilesTest, ThePrecompiledHeaderCompilesBesideItself)
{
    ProjectElement *header = system->addFile(app, QStringLiteral("stdafx.h"));
    // Taken before the precompiled header is switched on, to show further down that other sources
    // keep their object name.
    const QString ownObject = objectOf(cppFile, 3);
    set({{"gcc_enable_precompiled_header", "Yes"}});
    set({{"gcc_precompiled_header", "Yes"}}, header);
    // The result goes next to the header and the suffix is added to the full name, so "stdafx.h"
    // gives "stdafx.h.gch" and not "stdafx.gch".
    EXPECT_EQ(objectOf(header, 3), QStringLiteral("stdafx.h.gch"));
    EXPECT_EQ(objectOf(header, 3, true), directory.path() + QStringLiteral("/stdafx.h.gch"));
    EXPECT_EQ(objectOf(cppFile, 3), ownObject);
    set({{"arm_compiler_variant", "clang"}});
    EXPECT_EQ(objectOf(header, 3), QStringLiteral("stdafx.h.pch"));
}

TEST_F(ARMBuildFilesTest, AModuleInterfaceReplacesOnlyTheObjectSuffix)
{
    set({{"build_object_file_name", "out.objects/$(InputName).o"}}, cppFile);
    // The directory name "out.objects" holds ".o" as well. Replacing each ".o" in the path, or the
    // first one, would damage it; only the one at the end may change.
    EXPECT_EQ(system->moduleInterfaceFileName(cppFile, debug), directory.path() + QStringLiteral("/out.objects/util.gcm"));
    set({{"arm_compiler_variant", "clang"}});
    EXPECT_EQ(system->moduleInterfaceFileName(cppFile, debug), directory.path() + QStringLiteral("/out.objects/util.pcm"));
}

TEST_F(ARMBuildFilesTest, ACleanListsTheCompileSideFilesThatExist)
{
    const QString object = objectOf(cFile, 2, true);
    // Drops ".o", so that the suffixes below give names such as "main.asm" and, for the last one,
    // "main.o.debug.o".
    const QString base = object.left(object.size() - 2);
    for (const char *suffix : {".asm", "_PP.c", ".lst", ".o.debug.o"})
        touch(base + QLatin1String(suffix));
    const QString relativeBase = QDir(directory.path()).relativeFilePath(base);
    // The files are on disk by now, so existence alone does not list them; a setting has to ask
    // for them too.
    EXPECT_TRUE(cleaned(cFile, 2, object).isEmpty()) << "nothing asked to be kept";

    set({{"arm_keep_assembly", "Yes"}, {"arm_keep_preprocessor_output", "Yes"}, {"asm_generate_listing_file", "Yes"}});
    EXPECT_EQ(cleaned(cFile, 2, object),
              QStringList({relativeBase + ".asm", relativeBase + "_PP.c", relativeBase + ".lst"}));
    // The explorer lists the kept files among the compile's outputs.
    QStringList outputs;
    system->buildOutputs(cFile, debug, outputs);
    // buildOutputs gives absolute paths with the object itself in front, while a clean lists the
    // side files without the object.
    EXPECT_EQ(outputs, QStringList({object, base + ".asm", base + "_PP.c", base + ".lst"}));

    set({{"link_time_optimization", "Yes"}});
    // Link-time optimisation swaps the first entry: the assembly file drops out although it is
    // still on disk and its keep option is on, and the debug object comes in.
    EXPECT_EQ(cleaned(cFile, 2, object),
              QStringList({relativeBase + ".o.debug.o", relativeBase + "_PP.c", relativeBase + ".lst"}))
        << "no kept assembly with link-time optimisation";
    set({{"gcc_debugging_level", "None"}});
    // Without debug information the debug object is not listed either, though link-time
    // optimisation is still on.
    EXPECT_EQ(cleaned(cFile, 2, object), QStringList({relativeBase + "_PP.c", relativeBase + ".lst"}));

    set({{"project_type", "Preprocess"}});
    // A Preprocess project no longer treats the preprocessed file as a side file, which leaves the
    // listing.
    EXPECT_EQ(cleaned(cFile, 2, object), QStringList({relativeBase + ".lst"}));
    set({{"use_compiler_driver", "Yes"}});
    EXPECT_TRUE(cleaned(cFile, 2, object).isEmpty()) << "the GCC system's own list";
    // Emptied so that the size below counts the entries of this call and not those of the call
    // above.
    outputs.clear();
    system->buildOutputs(cFile, debug, outputs);
    EXPECT_EQ(outputs.size(), 1) << "the outputs take the GCC system's list too";
}

TEST_F(ARMBuildFilesTest, ModuleFilesAreListedOnlyWhileModulesAreOn)
{
    const QString object = objectOf(cppFile, 3, true);
    const QString base = object.left(object.size() - 2);
    touch(base + ".gcm");
    touch(base + ".modmap");
    // Both files exist, but modules are off, so a clean leaves them out.
    EXPECT_TRUE(cleaned(cppFile, 3, object).isEmpty());
    set({{"gcc_enable_modules", "Yes"}});
    const QString relativeBase = QDir(directory.path()).relativeFilePath(base);
    EXPECT_EQ(cleaned(cppFile, 3, object), QStringList({relativeBase + ".gcm", relativeBase + ".modmap"}));
}

TEST_F(ARMBuildFilesTest, ACleanListsTheLinkSideFilesThatExist)
{
    const QString output = directory.path() + QStringLiteral("/bin/app.elf");
    // The link's side files lie in the intermediate directory and are named after the output,
    // "app" plus a suffix, while the log below sits beside the output in bin.
    const QString base = system->intermediateFileName(app, debug, output, QString(), false) + QStringLiteral("/app");
    // All of these are created up front, so a file absent from a list below is absent because of
    // the settings and not because it is missing on disk.
    for (const char *suffix : {".ld", "_files.ind", "_link.ind", "_lto.s", "_lto.o", ".res", "_lto.ind", "_lto.txt"})
        touch(base + QLatin1String(suffix));
    touch(directory.path() + QStringLiteral("/bin/app.log"));
    const QString relativeBase = QDir(directory.path()).relativeFilePath(base);
    EXPECT_EQ(cleaned(app, 7, output), QStringList({relativeBase + ".ld", relativeBase + "_files.ind"}))
        << "the generated script and the indirect file are kept by default";
    set({{"keep_linker_script_file", "No"}, {"linker_keep_indirect_files", "No"}});
    EXPECT_TRUE(cleaned(app, 7, output).isEmpty());
    // Created only now, since the empty list expected just above would otherwise contain it.
    touch(base + ".ld.cmd");
    EXPECT_EQ(cleaned(app, 7, output), QStringList({relativeBase + ".ld.cmd"}))
        << "the ldmake command stays beside a script the link deleted";
    // Has to go before the lists below, which would gain one entry from it.
    QFile::remove(base + ".ld.cmd");

    set({{"keep_linker_script_file", "Yes"},
         {"linker_keep_indirect_files", "Yes"},
         {"link_time_optimization", "Yes"},
         {"link_keep_lto_files", "Yes"},
         {"arm_compiler_variant", "clang"}});
    system->setElementPropertyValue(app, system->linkerLogFile, debug, QStringLiteral("Yes"));
    // For Clang the ".res", "_lto.ind" and "_lto.txt" files stay out, though they exist and the
    // LTO files are to be kept.
    EXPECT_EQ(cleaned(app, 7, output),
              QStringList({relativeBase + ".ld", relativeBase + "_files.ind", relativeBase + "_link.ind",
                           relativeBase + "_lto.s", relativeBase + "_lto.o", QStringLiteral("bin/app.log")}));
    set({{"arm_compiler_variant", "gcc"}});
    // The count is the eight suffixes touched above plus bin/app.log. The removed ".ld.cmd" would
    // make it ten.
    EXPECT_EQ(cleaned(app, 7, output).size(), 9);
    // Action 8 sees the same files and settings as action 7 but takes just the indirect file.
    EXPECT_EQ(cleaned(app, 8, output), QStringList({relativeBase + "_files.ind"}));

    // A script of the project's own is never the generated one.
    touch(directory.path() + QStringLiteral("/own.ld"));
    set({{"link_use_linker_script_file", "Yes"}, {"link_linker_script_file", "own.ld"}});
    // The generated script's file is still on disk and its keep option is still Yes; naming an own
    // script is what takes it off the list.
    EXPECT_FALSE(cleaned(app, 7, output).contains(relativeBase + ".ld"));
}

} // namespace
