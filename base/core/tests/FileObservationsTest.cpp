// What a run saw on the disk: the first look at each path counts, and a path seen again in another
// state, or anything written or reported, spoils the run.
#include "FileObservations.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileObservationsTest, KeepsTheFirstLookAndIsSpoiltByAChangeItSees)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("a.c");
    FileObservations::note(file);
    EXPECT_TRUE(FileObservations::entries().empty()) << "nothing is kept before the start";

    FileObservations::start();
    EXPECT_TRUE(FileObservations::recording());
    FileObservations::note(file);
    EXPECT_FALSE(FileObservations::look(file).exists);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly) && written.write("int x;\n") == 7);
    written.close();
    FileObservations::note(file);
    EXPECT_FALSE(FileObservations::spoilt()) << "only a look tells what is there now";
    EXPECT_TRUE(FileObservations::look(file).isFile());
    EXPECT_TRUE(FileObservations::spoilt()) << "the file changed under the run";

    const std::vector<FileObservations::Entry> entries = FileObservations::entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, QFile::encodeName(file));
    EXPECT_FALSE(entries[0].state.exists) << "the state its decisions were made on";
    EXPECT_FALSE(FileObservations::recording());
    FileObservations::note(dir.filePath("later.c"));
    EXPECT_EQ(FileObservations::entries().size(), 1u) << "a spoilt run notes nothing more";
}
