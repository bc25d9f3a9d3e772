// How file-system entries are shown and sorted, and folder-tree items listing their subfolders
// when first opened, over a folder tree made by the test.
#include <diskexplorer/FileDisplayText.h>
#include <diskexplorer/FileSystemItem.h>

#include <gui/lists/CorvelListView.h>
#include <history/BookmarkPictures.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>
#include <settings/tests/EnvironmentFixture.h>

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <WindowScreenshot.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct FileSystemItemTest : ::testing::Test {
    QTemporaryDir dir;
    QString top = QDir(dir.path()).canonicalPath();
    CorvelListView view{nullptr, nullptr};
    void SetUp() override
    {
        for (const char *folder : {"src/drivers", "empty", "Docs"})
            QDir().mkpath(top + "/" + folder);
        writeFile(top + "/main.c", QByteArray(2000, 'x'));
        writeFile(top + "/B.txt", QByteArray(2000, 'y'));
        writeFile(top + "/a.txt", "z");
        writeFile(top + "/.hidden", "h");
        QFile::link(top + "/src", top + "/link to src");
    }
    FileSystemItem *named(const QString &text, int) const
    {
        for (Q3ListViewItem *item = view.firstChild(); item; item = item->nextSibling())
            if (item->text(0) == text)
                return static_cast<FileSystemItem *>(item);
        return nullptr;
    }
    QStringList topTexts() const
    {
        QStringList texts;
        for (Q3ListViewItem *item = view.firstChild(); item; item = item->nextSibling())
            texts << item->text(0);
        return texts;
    }
};

TEST_F(FileSystemItemTest, TextsAndIconsOfTheTopPlaceRootsFoldersAndFiles)
{
    for (int flags : {0, int(FileDisplayName), FileDisplayShortened | FileDisplayTypeIcon})
        EXPECT_EQ(fileDisplayText(QFileInfo("//"), flags).text, "Computer") << flags;
    EXPECT_EQ(fileDisplayText(QFileInfo("/"), FileDisplayName).text, "/") << "a root's name is empty";
    EXPECT_EQ(fileDisplayText(QFileInfo(top + "/main.c"), FileDisplayName).text, "main.c");
    EXPECT_EQ(fileDisplayText(QFileInfo(top + "/main.c"), 0).text, top + "/main.c");
    const QString deep = top + "/src/drivers/a rather long name of a file.c";
    EXPECT_LE(fileDisplayText(QFileInfo(deep), FileDisplayShortened).text.size(), 40);

    // Folders have the folder icon; files their type's icon, else the default, else the generic one.
    const QPixmap *folder = fileDisplayIcon(QFileInfo(top + "/src"), 0);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(fileDisplayIcon(QFileInfo(top + "/Docs"), FileDisplayTypeIcon), folder);
    QPixmap typeIcon(16, 16);
    typeIcon.fill(Qt::red);
    FileTypes types(nullptr);
    types.add("c", new FileType("C source file", false, 0, 0, 0, nullptr, std::make_shared<QPixmap>(typeIcon), 0, QString()));
    setBookmarkFileTypes(&types);
    const QPixmap *cIcon = fileDisplayIcon(QFileInfo(top + "/main.c"), FileDisplayTypeIcon);
    ASSERT_NE(cIcon, nullptr);
    EXPECT_EQ(cIcon->toImage().pixelColor(8, 8), QColor(Qt::red));
    QPixmap fallback(4, 4);
    EXPECT_EQ(fileDisplayIcon(QFileInfo(top + "/main.c"), 0, &fallback), &fallback) << "no type asked";
    EXPECT_EQ(fileDisplayIcon(QFileInfo(top + "/a.txt"), FileDisplayTypeIcon), genericFileIcon());
    setBookmarkFileTypes(nullptr);
}

TEST_F(FileSystemItemTest, FoldersSortAboveFilesInEveryColumn)
{
    view.addColumn("Name");
    view.addColumn("Size");
    view.addColumn("Date Modified");
    const QFileInfo entries[] = {QFileInfo(top + "/src"), QFileInfo(top + "/main.c"), QFileInfo(top + "/B.txt"),
                                 QFileInfo(top + "/a.txt"), QFileInfo(top + "/Docs")};
    std::vector<FileSystemItem *> items;
    for (const QFileInfo &entry : entries)
        items.push_back(new FileSystemItem(&view, &entry, false));
    FileSystemItem *src = items[0], *mainC = items[1], *bigB = items[2], *small = items[3], *docs = items[4];
    for (int column : {0, 1, 2, 3}) {
        EXPECT_EQ(src->compare(mainC, column, true), -1) << column;
        EXPECT_EQ(mainC->compare(src, column, false), 1) << column;
    }
    const struct
    {
        FileSystemItem *a, *b;
        int column, result;
    } cases[] = {{small, bigB, 0, -1}, {bigB, mainC, 1, 0}, {small, bigB, 1, -1}, {docs, src, 1, -1}, {src, docs, 0, 1}};
    for (const auto &each : cases)
        EXPECT_EQ(each.a->compare(each.b, each.column, true), each.result) << each.a->text(0).toStdString();
    FileSystemItem upper(&view, new QFileInfo(top + "/A.TXT"), false);
    EXPECT_EQ(upper.compare(small, 0, true), 0) << "names differing in case only";

    EXPECT_EQ(src->text(1), "");
    EXPECT_EQ(mainC->text(1), "2 KB ");
    EXPECT_TRUE(mainC->text(2).startsWith(' '));
    EXPECT_EQ(mainC->pixmap(1), nullptr);
    EXPECT_NE(mainC->pixmap(0), nullptr);
}

TEST_F(FileSystemItemTest, AFolderTreeListsSubfoldersWhenOpenedAndAFileListNeverOpens)
{
    view.addColumn("Folders");
    listDirectory(&view, nullptr, top, true);
    EXPECT_EQ(topTexts(), QStringList({"Docs", "empty", "link to src", "src"})) << "folders only, links to folders too";
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto *src = (named("src", 0));
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isExpandable()) << "before it is known to hold anything";
    EXPECT_TRUE(src->isDirectory());
    EXPECT_FALSE(src->wasRead());
    src->setOpen(true);
    EXPECT_TRUE(src->isOpen());
    EXPECT_TRUE(src->wasRead());
    ASSERT_NE(src->firstChild(), nullptr);
    EXPECT_EQ(src->firstChild()->text(0), "drivers");
    const int children = src->childCount();
    src->setOpen(false);
    src->setOpen(true);
    EXPECT_EQ(src->childCount(), children) << "the directory is read once";
    auto *empty = (named("empty", 0));
    empty->setOpen(true);
    EXPECT_FALSE(empty->isOpen());
    EXPECT_TRUE(empty->wasRead());
    EXPECT_FALSE(empty->isExpandable()) << "nothing below it";
    saveWindowScreenshot(&view);

    // Links that lead nowhere and pipes are no files or folders of the listing.
    ASSERT_TRUE(QFile::link(top + "/gone", top + "/dangling"));
    ASSERT_EQ(mkfifo(QFile::encodeName(top + "/pipe").constData(), 0600), 0);
    view.clear();
    listDirectory(&view, nullptr, top, false);
    QStringList listed = topTexts();
    listed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, QStringList({"a.txt", "B.txt", "Docs", "empty", "link to src", "main.c", "src"}))
        << "every entry but hidden ones";
    auto *plain = (named("src", 0));
    plain->setOpen(true);
    EXPECT_FALSE(plain->isOpen()) << "a file-list item never opens";
    EXPECT_FALSE(plain->wasRead());
    EXPECT_TRUE(named("a.txt", 0)->isFile());
    EXPECT_FALSE(named("a.txt", 0)->isDirectory());

    view.clear();
    listDirectory(&view, nullptr, "//", true);
    EXPECT_EQ(topTexts(), QStringList{"/"}) << "the volumes of the computer";
}

} // namespace

namespace {
class FileSizeUnits : public EnvironmentFixture
{
};
} // namespace

TEST_F(FileSizeUnits, TheSizeColumnCountsInTheUsersUnits)
{
    open();
    QTemporaryDir dir;
    const QString path = dir.filePath("image.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1500, 'x'));
    file.close();
    Q3ListView view;
    const QFileInfo info(path);
    FileSystemItem item(&view, &info, false);
    EXPECT_EQ(item.text(1), "2 KB ") << "the default is the alternate units";
    const std::pair<const char *, const char *> units[] = {{"SI Units", "2 kB "}, {"IEC Units", "2 kiB "}};
    for (const auto &[unit, text] : units) {
        value("Environment/Size Display Unit")->setValue(QLatin1String(unit));
        EXPECT_EQ(item.text(1), QLatin1String(text)) << unit;
    }
}
