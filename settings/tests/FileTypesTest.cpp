#include <settings/FileFilters.h>
#include <settings/FileType.h>
#include <settings/FileTypeHandler.h>
#include <settings/FileTypes.h>
#include <settings/PEFileType.h>

#include <base/core/Path.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Answers each action with its bit, so tests can see which action ran.
class RecordingHandler : public FileTypeHandler
{
public:
    void *onFileView(FileType *, const Path &, XMLElement *) override { return answer(FileType::View); }
    void *onFileDisassemble(FileType *, const Path &, XMLElement *) override { return answer(FileType::Disassemble); }
    void *onFileEdit(FileType *, const Path &, XMLElement *) override { return answer(FileType::Edit); }
    void *onFileBuild(FileType *, const Path &, XMLElement *) override { return answer(FileType::Build); }

private:
    static void *answer(intptr_t action) { return reinterpret_cast<void *>(action); }
};

FileType *textType(const char *name, FileTypeHandler *handler = nullptr, const char *projectType = "")
{
    return new FileType(name, false, FileType::Edit, FileType::Edit, 1, handler, nullptr, 0, projectType);
}

QString writeFile(const QTemporaryDir &folder, const char *name, const QByteArray &contents)
{
    QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return path;
}

QByteArray executableImage(bool withSignature)
{
    QByteArray image("MZ");
    image.append(QByteArray(0x3C - 2, '\0'));
    image.append(QByteArray("\x40\0\0\0", 4));
    image.append(withSignature ? QByteArray("PE\0\0", 4) : QByteArray("NE\0\0", 4));
    return image;
}

class FileTypesTest : public testing::Test
{
protected:
    FileTypesTest() : registry(&handler)
    {
        registry.add("C", textType("C source file", &handler, "C"));
        registry.add("xml", textType("XML File"));
        registry.add("Board_Memory_Definition_File", textType("Memory Map File"));
        registry.add("exe", new PEFileType(FileType::Run, FileType::Run, 0, &handler));
    }
    RecordingHandler handler;
    FileTypes registry;
    QTemporaryDir folder;
};
}

TEST_F(FileTypesTest, LookupBySuffixDocumentTypeAndContents)
{
    EXPECT_EQ(registry.findFileType(Path("/src/main.c"), false)->name(), "C source file");
    EXPECT_EQ(registry.findFileType(Path("/src/MAIN.C"), false)->name(), "C source file");
    EXPECT_EQ(registry.findFileType(Path("/src/archive.tar.c"), false)->name(), "C source file");
    EXPECT_EQ(registry.findFileType(Path("/src/main.c.orig"), false), nullptr);
    EXPECT_EQ(FileTypes::suffixKey(Path("/a.b/name")), "");
    EXPECT_EQ(FileTypes::suffixKey(Path("/a/x.Tar.GZ")), "gz");

    QString map = writeFile(folder, "board.xml",
                            "<?xml version=\"1.0\"?>\n<!DOCTYPE Board_Memory_Definition_File>\n<Root/>");
    QString plain = writeFile(folder, "plain.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE Other_File>\n<Root/>");
    QString bare = writeFile(folder, "bare.xml", "<Root/>");
    EXPECT_EQ(registry.findFileType(Path(map), false)->name(), "Memory Map File");
    EXPECT_EQ(registry.findFileType(Path(plain), false)->name(), "XML File");
    EXPECT_EQ(registry.findFileType(Path(bare), false)->name(), "XML File");

    QString tool = writeFile(folder, "tool", executableImage(true));
    QString other = writeFile(folder, "other", executableImage(false));
    QString shortFile = writeFile(folder, "short", "MZ");
    EXPECT_EQ(registry.findFileType(Path(tool), false), nullptr);
    EXPECT_EQ(registry.findFileType(Path(tool), true)->name(), "Executable File");
    EXPECT_EQ(registry.findFileType(Path(other), true), nullptr);
    EXPECT_EQ(registry.findFileType(Path(shortFile), true), nullptr);
    EXPECT_EQ(registry.findFileType(Path(folder.filePath("absent")), true), nullptr);
}

TEST_F(FileTypesTest, ProjectFileTypesAndReplacement)
{
    EXPECT_EQ(registry.findByProjectFileType("C")->name(), "C source file");
    EXPECT_EQ(registry.findByProjectFileType("c"), nullptr);
    EXPECT_EQ(registry.findByProjectFileType(""), nullptr);
    FileType *replacement = registry.add("c", textType("C file"));
    EXPECT_EQ(registry.findFileType(Path("x.c"), false), replacement);
    EXPECT_EQ(registry.add("c", replacement), replacement);
    EXPECT_EQ(registry.findFileType(Path("x.c"), false), replacement);
}

TEST(FileType, OpenPerformsTheFirstSupportedDefaultAction)
{
    RecordingHandler handler;
    struct Case {
        int actions, defaults;
        intptr_t performed;
    } cases[] = {
        {FileType::View | FileType::Disassemble, FileType::View | FileType::Disassemble, FileType::Disassemble},
        {FileType::View | FileType::Edit, FileType::Edit | FileType::View, FileType::View},
        {FileType::Edit, FileType::View | FileType::Edit, FileType::Edit},
        {FileType::Build | FileType::Edit, FileType::Build, FileType::Build},
        {FileType::Edit, FileType::View, 0},
        {FileType::Load, FileType::Load, 0},
    };
    for (const Case &c : cases) {
        FileType type("t", false, c.actions, c.defaults, 1, &handler, nullptr, 0, "");
        EXPECT_EQ(reinterpret_cast<intptr_t>(type.open(Path("f"), nullptr)), c.performed) << c.actions;
    }
    FileType noHandler("t", true, FileType::View, FileType::View, 0, nullptr, nullptr, 2, "C++");
    EXPECT_EQ(noHandler.open(Path("f"), nullptr), nullptr);
    EXPECT_EQ(noHandler.kindNumber(), 2);
    noHandler.addActions(FileType::Edit);
    EXPECT_EQ(noHandler.kind(), FileType::View | FileType::Edit);
    EXPECT_EQ(FileType::actionName(FileType::Compile), "Compile");
    EXPECT_EQ(FileType::actionName(3), "");
}

TEST(FileFilters, DefinitionParts)
{
    EXPECT_EQ(fileFilterDescription("C files|c;h"), "C files");
    EXPECT_EQ(fileFilterDescription("All files"), "All files");
    EXPECT_EQ(fileFilterSuffixes("C files|c;h|extra"), "c;h");
    EXPECT_EQ(fileFilterSuffixes("All files"), "");
    EXPECT_EQ(fileFilterSuffixList("C files|c;;h"), QStringList({"c", "h"}));
    EXPECT_TRUE(fileFilterSuffixList("All files").isEmpty());
    EXPECT_EQ(fileFilterPatterns("C files|c;h", " "), "*.c *.h");
    EXPECT_EQ(fileFilterPatterns("Assembly|s", ";"), "*.s");
}
