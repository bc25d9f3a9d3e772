// How the Eclipse importer rewrites workspace paths, include folders and link locations.
#include <EclipseReader.h>

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so neither the reader nor the document carries
// anything from one test to the next.
class EclipsePathsTest : public ::testing::Test
{
protected:
    // Each call replaces the content of the shared document, so a test can parse repeatedly, as
    // the link location cases do once per row.
    QDomElement parse(const QString &text)
    {
        EXPECT_TRUE(document.setContent(text)) << text.toStdString();
        return document.documentElement();
    }

    EclipseReader reader{nullptr};
    QDomDocument document;
};

TEST_F(EclipsePathsTest, WorkspacePathsBecomeProjectRelative)
{
    // The result has two slashes because the replacement ends in one and the rest, "/lib", keeps
    // its own.
    EXPECT_EQ(reader.expandWorkspace("${workspace_loc:/${ProjName}/lib}"), "$(ProjectDir)//lib");
    EXPECT_EQ(reader.expandWorkspace("${workspace_loc:/${ProjName}}"), "$(ProjectDir)/");
    // Surrounding quotes are removed, and closing the variable before or after "/lib" gives the
    // same path.
    EXPECT_EQ(reader.expandWorkspace("\"${workspace_loc:/${ProjName}}/lib\""), "$(ProjectDir)//lib");
    // A path without the workspace variable comes back unchanged.
    EXPECT_EQ(reader.expandWorkspace("../lib"), "../lib");
}

TEST_F(EclipsePathsTest, IncludeFoldersFollowTheLinkedFolders)
{
    // Drivers/Hal lies under Drivers but has its own link, listed later, and that link must win
    // for its path. Drivers/Led has none, so it follows Drivers one folder up to "../drivers/Led".
    // Empty is virtual and leads nowhere, so its path stays as written.
    const QDomElement links = parse(R"(<linkedResources>
        <link><name>Empty</name><type>2</type><locationURI>virtual:/virtual</locationURI></link>
        <link><name>Drivers</name><type>2</type><location>PARENT-1-PROJECT_LOC/drivers</location></link>
        <link><name>Drivers/Hal</name><type>2</type><location>/opt/hal</location></link></linkedResources>)");
    const struct {
        const char *path;
        const char *folder;
    } cases[] = {
        {"${ProjDirPath}/Inc", "$(ProjDirPath)/Inc"},
        {"${workspace_loc:/${ProjName}}", "$(ProjectDir)"},
        {"${workspace_loc:/${ProjName}}/Inc", "$(ProjectDir)/Inc"},
        {"${workspace_loc:/${ProjName}/Drivers/Hal}", "$(ProjectDir)//opt/hal"},
        {"${workspace_loc:/${ProjName}/Drivers/Led}", "$(ProjectDir)/../drivers/Led"},
        {"${workspace_loc:/${ProjName}/Empty/x}", "$(ProjectDir)/Empty/x"},
        {"${workspace_loc:/${ProjName}/Inc}", "$(ProjectDir)/Inc"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(reader.expandWorkspaceFolder({}, links, each.path), each.folder) << each.path;
}

TEST_F(EclipsePathsTest, LinkLocationsResolveVariablesAndParents)
{
    // One variable's value is itself a parent reference, so variables have to be replaced before
    // parents are resolved: "SDK_LOC/hal" first becomes "PARENT-2-PROJECT_LOC/sdk/hal", then
    // "../../sdk/hal".
    const EclipseReader::PathVariables variables{{"SDK_LOC", "PARENT-2-PROJECT_LOC/sdk"}, {"OTHER", "/x"}};
    const struct {
        // Percent-encoded, as URIs are: %7B and %7D are braces and %20 is a space.
        const char *uri;
        // Used when the URI is empty; a virtual URI gives an empty result even with a location
        // present.
        const char *location;
        const char *result;
    } cases[] = {
        {"PARENT-2-PROJECT_LOC/Drivers", "", "../../Drivers"},
        {"$%7BPARENT-1-PROJECT_LOC%7D/lib", "", "../lib"},
        {"$%7BWORKSPACE_LOC%7D/My%20Lib", "", "$(WORKSPACE_LOC)/My Lib"},
        // Every occurrence is replaced; only a leading parent reference resolves.
        {"SDK_LOC/hal/SDK_LOC", "", "../../sdk/hal/PARENT-2-PROJECT_LOC/sdk"},
        // A variable counts only at the start.
        {"lib/OTHER", "", "lib/OTHER"},
        {"", "src/a.c", "src/a.c"},
        {"virtual:/virtual", "src/a.c", ""},
    };
    for (const auto &each : cases) {
        // Both texts go in through a single arg call, so percent escapes inside a URI are not
        // taken for place markers.
        const QDomElement link = parse(QStringLiteral("<link><locationURI>%1</locationURI><location>%2</location></link>")
                                           .arg(each.uri, each.location));
        EXPECT_EQ(reader.getLocation(variables, link), each.result) << each.uri;
    }
}

} // namespace
