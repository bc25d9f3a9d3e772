// Tools follow what the user clicked: a location or a project element, each clearing the other,
// and enable themselves where they apply.
#include <gui/shell/Tool.h>
#include <project/elements/ProjectElement.h>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Acts on project elements only, and records what it runs on.
class ElementTool : public Tool
{
public:
    using Tool::Tool;
    QString filter = "*";
    QStringList runs;
    void runOnFile() override { runs << "file " + bookmark().url(); }
    void runOnElement(ProjectElement *file) override { runs << file->fileName(configuration()); }
    void prepareOutput() override { runs << "output"; }
    QString fileFilter() override { return filter; }

protected:
    bool isApplicable() override { return element() != nullptr; }
};

ProjectElement *addElement(ProjectElement *parent, const char *tag, const QString &path = QString())
{
    auto *element = new ProjectElement(nullptr, nullptr, tag);
    if (!path.isEmpty())
        element->setResolvedPath(path);
    if (parent)
        parent->addChild(element);
    return element;
}

} // namespace

TEST(ToolContext, BookmarkAndElementReplaceEachOther)
{
    QObject owner;
    ElementTool tool(&owner, "ToolSize");
    QSignalSpy changes(&tool, &ButtonAction::enableChanged);
    auto *element = reinterpret_cast<ProjectElement *>(0x40);

    tool.setElement(element, "Debug");
    EXPECT_TRUE(tool.isEnabled());
    EXPECT_EQ(tool.configuration(), "Debug");
    EXPECT_TRUE(tool.bookmark().isNull());
    const int afterElement = changes.count();
    tool.setElement(element, "Debug");
    EXPECT_EQ(changes.count(), afterElement) << "the same context announces nothing";

    Bookmark hit("/src/main.c", 12, 3, "main.c", 1);
    hit.category = "find";
    tool.setBookmark(hit);
    EXPECT_EQ(tool.element(), nullptr);
    EXPECT_TRUE(tool.configuration().isEmpty());
    EXPECT_EQ(tool.bookmark().file, "/src/main.c");
    EXPECT_EQ(tool.bookmark().line, 12);
    EXPECT_EQ(tool.bookmark().category, "find");
    EXPECT_FALSE(tool.isEnabled()) << "a tool that needs an element is disabled";
    EXPECT_EQ(changes.count(), afterElement + 1);
    tool.setBookmark(hit);
    EXPECT_EQ(changes.count(), afterElement + 1) << "at most once";
}

TEST(ToolRun, ALocationRunsOnTheFileAnElementOnEveryAcceptedFileOfItsTree)
{
    QObject owner;
    ElementTool tool(&owner, "Tool.Lint");
    std::unique_ptr<ProjectElement> project(addElement(nullptr, "project"));
    ProjectElement *sources = addElement(project.get(), "folder");
    addElement(sources, "file", "/app/main.c");
    addElement(sources, "file", "/app/board.h");
    addElement(project.get(), "configuration");
    addElement(project.get(), "file", "/app/util.cpp");

    tool.setElement(project.get(), "Debug");
    tool.activate();
    EXPECT_EQ(tool.runs, QStringList({"output", "/app/main.c", "/app/board.h", "/app/util.cpp"}))
        << "activating runs the tool, in tree order";

    struct Case {
        const char *filter;
        QStringList files;
    } filters[] = {
        {"*.c;*.cpp", {"/app/main.c", "/app/util.cpp"}},
        {";;", {"/app/main.c", "/app/board.h", "/app/util.cpp"}},
        {"main", {"/app/main.c"}},
        {"*.C", {}},
    };
    for (const Case &c : filters) {
        tool.filter = c.filter;
        tool.runs.clear();
        tool.execute();
        EXPECT_EQ(tool.runs, QStringList("output") + c.files) << c.filter;
    }

    tool.runs.clear();
    tool.setBookmark(Bookmark("/app/notes.txt", 1, 0, "notes.txt", 1));
    tool.execute();
    EXPECT_EQ(tool.runs, QStringList({"file /app/notes.txt"})) << "a location runs once, on its file";
    tool.setBookmark(Bookmark());
    tool.runs.clear();
    tool.execute();
    EXPECT_TRUE(tool.runs.isEmpty()) << "no target, no run";
}
