// Tools follow what the user clicked: a location or a project element, each clearing the other,
// and enable themselves where they apply.
#include <gui/shell/Tool.h>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Acts on project elements only.
class ElementTool : public Tool
{
public:
    using Tool::Tool;

protected:
    bool isApplicable() override { return element() != nullptr; }
};

} // namespace

TEST(ToolContext, BookmarkAndElementReplaceEachOther)
{
    QObject owner;
    ElementTool tool("Size", "&Size", QKeySequence(), &owner, "ToolSize");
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
