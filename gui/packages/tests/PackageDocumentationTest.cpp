#include <gui/packages/PackageDocumentation.h>
#include <gui/packages/PackageSystem.h>

#include <base/core/SystemMacros.h>

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

QDomDocument parse(const char *text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(QByteArray(text)));
    return document;
}

TEST(PackageDocumentationTest, SectionsBecomeTitledPanelsWithExpandedLinks)
{
    // The program's table, which the package system keeps.
    SystemMacros macros;
    macros.setMacro("PackagesDir", "/home/user/packages", QString());
    macros.setValue("BoardDocs", "/opt/board");
    PackageSystem::instance().setSystemMacros(&macros);
    const QDomDocument description =
        parse("<documentation>lead text<section name='Samples'><p>See <a href='$(PackagesDir)/samples/index.htm'>"
              "samples</a> and <a href='http://example.com/a%20b'>more</a> on <a href='$(BoardDocs)/pins.htm'>pins</a>."
              "</p></section>"
              "<other/><section><ul><li><b><a href='$(Undefined)'>x</a></b></li></ul></section></documentation>");
    DocumentationPanels panels;
    packageDocumentationSections(description.documentElement().firstChild(), panels);
    PackageSystem::instance().setSystemMacros(nullptr);
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0].first, "Samples");
    const QString head = "<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td><h3>";
    EXPECT_TRUE(panels[0].second.startsWith(head + "Samples</h3></td></tr><tr><td><p>")) << panels[0].second.toStdString();
    EXPECT_TRUE(panels[0].second.endsWith("</p>\n</td></tr></table>")) << panels[0].second.toStdString();
    EXPECT_TRUE(panels[0].second.contains("href=\"/home/user/packages/samples/index.htm\""));
    EXPECT_TRUE(panels[0].second.contains("href=\"http://example.com/a%20b\""));
    EXPECT_TRUE(panels[0].second.contains("href=\"/opt/board/pins.htm\"")) << "global macros count too";
    EXPECT_EQ(panels[1].first, "");
    EXPECT_TRUE(panels[1].second.startsWith(head + "</h3>"));
    EXPECT_TRUE(panels[1].second.contains("href=\"$(Undefined)\"")) << panels[1].second.toStdString();
}

} // namespace
