/*
 * Tests the start-up package list and the panels made from a package's documentation. Both take
 * small XML texts parsed in place and a macro table filled by the test, and a fake package list
 * decides what counts as installed. Errors are checked through captured log output, results by
 * comparing the returned map or the generated HTML.
 */
#include "PackageDocumentation.h"
#include "StartupPackages.h"
#include "SystemMacros.h"

#include "settings/tests/LogCapture.h"

#include <QDomDocument>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class FakePackageList : public InstalledPackageQuery
{
public:
    bool isPackageInstalled(const QString &name) const override { return installed.contains(name); }
    QSet<QString> installed;
};

// Uses a non-fatal check because a fatal one cannot be used in a function that returns a value.
// Malformed text is thus reported, but the test goes on.
QDomDocument parse(const char *text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(QByteArray(text)));
    return document;
}

TEST(StartupPackagesTest, LocalUnInstalledPackagesByName)
{
    SystemMacros macros;
    macros.setMacro("PackageFiles", "/opt/packages", QString());
    FakePackageList packages;
    packages.installed = {"Installed_CPU_Support"};
    // One element per rule: a package nested in a menu, one without a name, one already installed,
    // one that is simply new, and a second STM32 entry that must replace the nested one.
    const QDomDocument document = parse("<ui><menu><package name='STM32_CPU_Support' url='file://$(PackageFiles)/old.hzq'/>"
                                        "</menu><package url='file:///nameless.hzq'/>"
                                        "<package name='Installed_CPU_Support' url='file:///installed.hzq'/>"
                                        "<package name='Known_CPU_Support' url='file:///known.hzq'/>"
                                        "<package name='STM32_CPU_Support' url='file://$(PackageFiles)/new.hzq'/></ui>");
    QMap<QString, QString> expected = {{"Known_CPU_Support", "/known.hzq"},
                                       {"STM32_CPU_Support", "/opt/packages/new.hzq"}};
    EXPECT_EQ(startupPackages(document, macros, packages), expected);
}

TEST(StartupPackagesTest, EntriesThatCannotBeInstalledAreLoggedAndDropped)
{
    std::string log = logOutputOf([] {
        SystemMacros macros;
        FakePackageList packages;
        // Remote has a URL with a scheme other than file, Unplaced has none at all, so each takes
        // a different error branch.
        const QDomDocument document = parse("<ui><package name='Remote' url='https://example.com/remote.hzq'/>"
                                            "<package name='Unplaced'/></ui>");
        EXPECT_TRUE(startupPackages(document, macros, packages).isEmpty());
    });
    EXPECT_NE(log.find("cannot install package Remote as it is not a local file\n"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot install package Unplaced as no URL has been specified\n"), std::string::npos) << log;
}

TEST(PackageDocumentationTest, SectionsBecomeTitledPanelsWithExpandedLinks)
{
    SystemMacros macros;
    macros.setMacro("PackagesDir", "/home/user/packages", QString());
    // The lead text and the "other" element stand between and before the sections to show that
    // they yield no panel. The second section has no name, and its link sits deeper, inside a
    // list.
    const QDomDocument description =
        parse("<documentation>lead text<section name='Samples'><p>See <a href='$(PackagesDir)/samples/index.htm'>"
              "samples</a> and <a href='http://example.com/a%20b'>more</a>.</p></section>"
              "<other/><section><ul><li><b><a href='$(Undefined)'>x</a></b></li></ul></section></documentation>");
    DocumentationPanels panels;
    // The function is given the first child and goes on through its siblings, as the two panels
    // from one call show.
    packageDocumentationSections(description.documentElement().firstChild(), panels, macros);
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0].first, "Samples");
    const QString head = "<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td><h3>";
    EXPECT_TRUE(panels[0].second.startsWith(head + "Samples</h3></td></tr><tr><td><p>")) << panels[0].second.toStdString();
    EXPECT_TRUE(panels[0].second.endsWith("</p>\n</td></tr></table>")) << panels[0].second.toStdString();
    EXPECT_TRUE(panels[0].second.contains("href=\"/home/user/packages/samples/index.htm\""));
    // The escape must survive as %20; decoding it would change the link.
    EXPECT_TRUE(panels[0].second.contains("href=\"http://example.com/a%20b\""));
    // A section without a name still gets its panel, with an empty title.
    EXPECT_EQ(panels[1].first, "");
    EXPECT_TRUE(panels[1].second.startsWith(head + "</h3>"));
    // An undefined macro is left as written, not replaced by nothing.
    EXPECT_TRUE(panels[1].second.contains("href=\"$(Undefined)\"")) << panels[1].second.toStdString();
}

} // namespace
