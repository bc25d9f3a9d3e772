// The importer base's XML and path utilities, and the frame's exports.
#include "ImportTestHost.h"

#include <ImportPluginExports.h>
#include <ImportPluginLibrary.h>

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <toolchain/arm/ARMProjectSystem.h>

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class Utilities : public ImportProject
{
public:
    using ImportProject::ImportProject;
    QString importProject(const QString &, QString &) override { return QString(); }
};

class ImportProjectTest : public ::testing::Test
{
protected:
    QDomElement parse(const char *text)
    {
        EXPECT_TRUE(document.setContent(QByteArray(text)));
        return document.documentElement();
    }

    QTemporaryDir work;
    ImportTestHost host{QString()};
    Utilities utilities{host.helpers.get()};
    QDomDocument document;
};

TEST_F(ImportProjectTest, ChildElementsAreFoundByTagAndPathAmongDirectChildrenOnly)
{
    const QDomElement root = parse("<r><a><b><c>1</c></b></a><x><b/></x><a id='2'/><b><deep><c/></deep></b></r>");
    EXPECT_EQ(utilities.findChildElement(root, QStringLiteral("b")).firstChildElement().tagName(), "deep");
    EXPECT_TRUE(utilities.findChildElement(root, QStringLiteral("c")).isNull()) << "no descent";
    EXPECT_EQ(utilities.findChildElement(root, QStringList{"a", "b", "c"}).text(), "1");
    EXPECT_EQ(utilities.findChildElement(root, QStringList()), root);
    // The second step is missing below the first "a"; a "c" deeper down elsewhere does not count.
    EXPECT_TRUE(utilities.findChildElement(root, QStringList{"x", "c"}).isNull());
    const QList<QDomElement> all = utilities.findChildElements(root, QStringLiteral("a"));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].attribute("id"), "2");
}

TEST_F(ImportProjectTest, FieldsAreTextContentOnlyWhenItComesFirst)
{
    const QDomElement root = parse("<r><Name>uv</Name><Empty/><Commented><!-- c -->text</Commented></r>");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Name")), "uv");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Empty")), "");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Commented")), "");
    EXPECT_EQ(utilities.getField(root, QStringLiteral("Missing")), "");
}

TEST_F(ImportProjectTest, PathsGetForwardSlashesAndLoseOneTrailingSeparator)
{
    const struct {
        const char *written;
        const char *fixed;
    } cases[] = {{"..\\src\\inc\\", "../src/inc"}, {"a/b//", "a/b/"}, {"\\", ""}, {"plain", "plain"}};
    for (const auto &each : cases)
        EXPECT_EQ(utilities.fixPath(QString::fromLatin1(each.written)), each.fixed) << each.written;
}

TEST_F(ImportProjectTest, UnreadableAndMalformedFilesGiveTheirMessage)
{
    QDomDocument loaded;
    const QString missing = work.filePath("missing.uvprojx");
    EXPECT_EQ(utilities.loadXML(missing, loaded), "Cannot open " + missing + " for reading");
    const QString truncated = work.filePath("truncated.cprj");
    QFile file(truncated);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<cprj>\n  <target Dname=\"ARMCM3\">\n");
    file.close();
    const QString message = utilities.loadXML(truncated, loaded);
    EXPECT_TRUE(message.startsWith(truncated + ": ")) << message.toStdString();
    EXPECT_TRUE(message.contains(" line: 3 column: 1")) << message.toStdString();
    EXPECT_EQ(utilities.loadXML(QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/hello.duz"), loaded), "");
    EXPECT_EQ(loaded.documentElement().tagName(), "solution");
}

TEST_F(ImportProjectTest, TheExternalConfigurationInheritsFromBothNames)
{
    ImportProjectHelperFunctions *helpers = host.helpers.get();
    ProjectElement *solution = helpers->newSolution("S", work.path(), 8);
    for (const char *name : {"Debug", "Release", "Flash", "Both"}) {
        auto *configuration = new ProjectElement(host.system.get(), &host.macros, "configuration");
        configuration->setAttribute("Name", name);
        if (std::strcmp(name, "Both") == 0)
            configuration->setAttribute("inherited_configurations", "Flash;Debug");
        helpers->appendElement(solution, configuration);
    }
    host.system->rebuildInheritedConfigurations(solution);
    EXPECT_EQ(utilities.getExternalConfiguration(solution, "Debug", "Flash"), "Both");
    EXPECT_EQ(utilities.getExternalConfiguration(solution, "Debug", "Release"), "");
    helpers->closeSolution();
}

TEST_F(ImportProjectTest, GivingBackNoImporterDoesNothing)
{
    delImporter(nullptr);
    EXPECT_FALSE(g_darkIconThemeEnabled);
}

TEST_F(ImportProjectTest, APluginThatMakesNoImporterIsRefusedAndUnloaded)
{
    ImportPluginLibrary library(QStringLiteral(NULL_IMPORTER_PLUGIN));
    ASSERT_TRUE(library.isLoaded()) << library.loadError().toStdString();
    EXPECT_EQ(library.makeImporter(host.helpers.get(), QStringLiteral("Eclipse")), nullptr);
}

} // namespace
