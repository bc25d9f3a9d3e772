#include "BuildProductFiles.h"
#include "EngineFixture.h"

class BuildProductFilesTest : public EngineFixture
{
};

// The output and intermediate folders hold what the build writes, unless a folder is the project's
// own or lies above it; objects and programs are products wherever they are; sources are not.
TEST_F(BuildProductFilesTest, OutputFoldersObjectsAndWrittenFilesAreProductsSourcesAreNot)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *main = file(app, "main.c");
    const QString folder = projectDirectory(app);
    set(app, "build_intermediate_directory", "obj");
    set(app, "build_output_directory", ".");
    BuildProductFiles products;
    products.addFolders(&system, main, kDebug);
    products.addWritten(folder, "gen/table.c");
    const struct {
        QString path;
        bool product;
    } cases[] = {
        {folder + "/obj/main.asm", true},   {folder + "/obj/sub/main.lst", true}, {folder + "/main.o", true},
        {folder + "/lib.a", true},          {folder + "/gen/table.c", true},      {folder + "/main.c", false},
        {folder + "/objects.c", false},     {folder + "/App.elf.txt", false},      {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(products.contains(c.path), c.product) << c.path.toStdString();

    // An output folder above the project holds its sources too.
    set(app, "build_intermediate_directory", "..");
    BuildProductFiles above;
    above.addFolders(&system, main, kDebug);
    EXPECT_FALSE(above.contains(folder + "/main.c"));
    EXPECT_FALSE(above.contains(root() + "/notes.txt"));
}
