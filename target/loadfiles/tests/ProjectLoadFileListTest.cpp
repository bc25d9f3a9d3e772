// The load files of a project: main file from the "Load File" or the build output, additional
// files before it, addresses from the project or the host, and the failures users see.
#include "HException.h"
#include "LoadFileFactory.h"
#include "LoadFileInterface.h"
#include "LoadFileList.h"
#include "ProjectLoadFileList.h"
#include "ProjectLoadFileListHelperFunctions.h"
#include <project/tests/QuietProjectHelpers.h>
#include "SystemMacros.h"
#include "ToolRun.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyClass.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
class AddressHost : public ProjectLoadFileListHelperFunctions
{
public:
    bool loadAddress(uint64_t &address) override
    {
        ++asked;
        address = answer;
        return give;
    }
    bool startAddress(uint64_t &address) override
    {
        address = 0;
        return true;
    }
    int asked = 0;
    bool give = true;
    uint64_t answer = 0x1000;
};

// Counts what it opens and releases, so nothing opened is left behind.
class CountingFactory : public LoadFileFactory
{
public:
    LoadFileInterface *create(const char *fileName, const char *typeName) override
    {
        if (!refused.isEmpty() && QString::fromLocal8Bit(fileName).endsWith(refused))
            return nullptr;
        LoadFileInterface *file = LoadFileFactory::create(fileName, typeName);
        open += file ? 1 : 0;
        return file;
    }
    void release(LoadFileInterface *file) override
    {
        --open;
        LoadFileFactory::release(file);
    }
    int open = 0;
    // A file name the factory opens nothing for.
    QString refused;
};

// Four bytes at 0 and the entry point 0x100.
const char kHexWithEntry[] = ":0400000001020304F2\n:0400000500000100F6\n:00000001FF\n";

class ProjectLoadFileListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        system = std::make_unique<StandardProjectSystem>(&macros, QString(), QStringList({"bin", "hex"}), false,
                                                         QString(), &helpers, QStringLiteral("/opt/q"));
        system->newSolution(directory.path(), QStringLiteral("S"), 8);
        app = system->createProject(system->solution, QStringLiteral("App"), directory.path(),
                                    QStringLiteral("Executable"));
        writeWholeFile(directory.filePath("image.bin"), "abcd");
        writeWholeFile(directory.filePath("app.hex"), kHexWithEntry);
        writeWholeFile(directory.filePath("data.unknown"), "x");
        loader = std::make_unique<ProjectLoadFileList>(&host, &factory, system.get());
    }
    void TearDown() override
    {
        loader->clear(list);
        EXPECT_EQ(factory.open, 0);
        system->closeSolution();
    }
    void set(const char *key, const QString &value)
    {
        PropertyClass *row = system->findPropertyClass(QString::fromLatin1(key));
        ASSERT_TRUE(row) << key;
        system->setElementPropertyValue(app, row, QStringLiteral("Common"), value);
    }
    // The failure text of a collect that must fail.
    QString failure()
    {
        try {
            loader->collect(app, debug, list);
        } catch (const HException &e) {
            return QString::fromStdString(e.message);
        }
        return QStringLiteral("(no failure)");
    }
    QStringList names() const
    {
        QStringList result;
        for (const LoadFileListEntry &entry : list)
            result << QFileInfo(QString::fromStdString(entry.fileName)).fileName();
        return result;
    }

    const QString debug = QStringLiteral("Debug");
    QTemporaryDir directory;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    std::unique_ptr<StandardProjectSystem> system;
    ProjectElement *app = nullptr;
    AddressHost host;
    CountingFactory factory;
    std::unique_ptr<ProjectLoadFileList> loader;
    LoadFileList list;
};

TEST_F(ProjectLoadFileListTest, BinaryMainFileTakesTheProjectsAddressOrAsksTheHost)
{
    set("external_build_file_name", "image.bin");
    set("external_load_address", "0x20000000");
    LoadFileInterface *main = loader->collect(app, debug, list);
    ASSERT_TRUE(main);
    EXPECT_EQ(host.asked, 0);
    EXPECT_EQ(main->sections().at(0)->address(), 0x20000000u);
    loader->clear(list);

    set("external_load_address", "");
    EXPECT_EQ(loader->collect(app, debug, list)->sections().at(0)->address(), 0x1000u);
    EXPECT_EQ(host.asked, 1);
    loader->clear(list);
    host.give = false;
    EXPECT_EQ(failure(), "No load address specified");
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ProjectLoadFileListTest, TypesComeFromThePropertyOrTheExtension)
{
    set("external_build_file_name", "app.hex");
    for (const char *type : {"", "Detect"}) {
        set("external_load_file_type", type);
        LoadFileInterface *main = loader->collect(app, debug, list);
        ASSERT_TRUE(main) << type;
        EXPECT_TRUE(main->hasEntryPoint());
        loader->clear(list);
    }
    set("external_build_file_name", "data.unknown");
    set("external_load_file_type", "");
    EXPECT_EQ(failure(), "Cannot load unknown load file type data.unknown");
    set("external_build_file_name", directory.filePath("sub/missing.hex"));
    EXPECT_EQ(failure(), "missing.hex does not exist.");
}

TEST_F(ProjectLoadFileListTest, AHexEntryPointWinsOverTheStartAddress)
{
    set("external_build_file_name", "app.hex");
    set("external_start_address", "0x400");
    EXPECT_EQ(loader->collect(app, debug, list)->entryPoint(), 0x100u);
    loader->clear(list);
    set("external_build_file_name", "image.bin");
    set("external_load_address", "010");  // octal
    EXPECT_EQ(loader->collect(app, debug, list)->entryPoint(), 0x400u);
}

TEST_F(ProjectLoadFileListTest, AdditionalFilesComeFirstAndMissingOnesNameTheirIndex)
{
    set("external_build_file_name", "app.hex");
    set("debug_additional_load_file", "image.bin");
    set("debug_additional_load_file2", directory.filePath("app.hex"));
    set("debug_additional_load_file3", "image.bin");
    set("debug_additional_load_file_type3", "Detect");
    set("debug_additional_load_file_address3", "0x3000");
    loader->collect(app, debug, list);
    EXPECT_EQ(names(), QStringList({"image.bin", "app.hex", "image.bin", "app.hex"}));
    EXPECT_EQ(list.at(0).file->sections().at(0)->address(), 0u);  // no address property: 0
    EXPECT_EQ(list.at(2).file->sections().at(0)->address(), 0x3000u);
    EXPECT_EQ(host.asked, 0);
    loader->clear(list);

    set("debug_additional_load_file2", "gone.bin");
    EXPECT_EQ(failure(), "Additional Load File[2] \"" + directory.filePath("gone.bin") + "\" does not exist.");
}

TEST_F(ProjectLoadFileListTest, WithoutLoadFileOrBuildOutputTheListStaysUntouched)
{
    system->setElementPropertyValue(app, system->findPropertyClass(QStringLiteral("project_type")),
                                    QStringLiteral("Common"), QStringLiteral("Externally Built Executable"));
    EXPECT_EQ(loader->collect(app, debug, list), nullptr);
    EXPECT_EQ(list.count(), 0);
}

// Load files named on a command line: types from their names, a raw image at the typed load
// address, the host's start address for files without an entry point, and the four refusals, each
// keeping the records made before it.
TEST_F(ProjectLoadFileListTest, CommandLineFilesAreDetectedAndOnlyOneRawImageTakesTheTypedAddress)
{
    struct Case {
        QStringList files;
        bool give;
        const char *failure;
        int records;
    };
    const QString hex = directory.filePath("app.hex"), bin = directory.filePath("image.bin");
    const Case cases[] = {
        {{bin, hex}, true, nullptr, 2},
        {{bin, bin}, true, "only one load file without address information can be specified", 1},
        {{hex, bin}, true, "only one load file without address information can be specified", 1},
        {{bin}, false, "no load address specified (-loadaddress option)", 0},
        {{hex, directory.filePath("data.unknown")}, true, "Cannot determine type of file \"data.unknown\"", 1},
        {{bin, directory.filePath("refused.hex")}, true, "Cannot load file \"refused.hex\"", 1},
    };
    factory.refused = QStringLiteral("refused.hex");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.files.join(' ').toStdString());
        host.give = c.give;
        host.asked = 0;
        QString failure;
        try {
            loader->parseLoadFileOptions(c.files, list);
        } catch (const HException &e) {
            failure = QString::fromStdString(e.message);
        }
        EXPECT_EQ(failure, QString::fromLatin1(c.failure));
        EXPECT_EQ(host.asked, 1) << "the address is asked once, whatever the files";
        ASSERT_EQ(list.count(), c.records);
        if (!c.failure) {
            EXPECT_EQ(list.at(0).file->sections().at(0)->address(), 0x1000u);
            EXPECT_TRUE(list.at(0).file->hasEntryPoint());
            EXPECT_EQ(list.at(0).file->entryPoint(), 0u);
            EXPECT_EQ(list.at(1).file->entryPoint(), 0x100u) << "the file's own entry point stays";
        }
        loader->clear(list);
    }
}
}
