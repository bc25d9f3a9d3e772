/*
 * Checks how template files are found, loaded, ordered and looked up. Most tests write small XML
 * files into a temporary directory, build a template collection from a search path, and compare
 * either the names in its lists or the element a lookup returns. Elements with equal names carry a
 * differing attribute, so the result shows which one was chosen. Files and macros are put in place
 * before the collection is built from them.
 */
#include <project/tests/CollectingLoadProgress.h>
#include "ProjectTemplates.h"
#include "SystemMacros.h"
#include "XMLElement.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString nameOf(const XMLElement *element)
{
    return element ? QString::fromUtf8(element->attribute("name")) : QStringLiteral("<none>");
}

class ProjectTemplatesTest : public ::testing::Test
{
protected:
    // Wraps the body in the root element, so callers pass only its children. The body goes in
    // unchecked, which lets a test write malformed XML. The local QFile closes on return, so the
    // contents are on disk before a caller loads the returned path.
    QString write(const QString &name, const QByteArray &body)
    {
        const QString file = directory.path() + QLatin1Char('/') + name;
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<!DOCTYPE Project_Templates_File><projects>" + body + "</projects>");
        return file;
    }
    // Names come back in the list's own order, so comparing them checks sorting and repeats as
    // well as membership.
    QStringList keys(const ProjectTemplateNodeList &list) const
    {
        QStringList result;
        for (const auto &node : list.nodes())
            result.append(node->name);
        return result;
    }

    QTemporaryDir directory;
    SystemMacros macros;
};
}

TEST_F(ProjectTemplatesTest, EmptySearchPathHoldsTheBuiltInTemplatesOnly)
{
    ProjectTemplates templates(&macros, QString());
    EXPECT_EQ(keys(templates.projectTemplates()), QStringList({"COMBINING", "STAGING"}));
    EXPECT_TRUE(templates.configurationTemplates().nodes().empty());
    XMLElement *staging = templates.findTemplate(QStringLiteral("STAGING"), 0);
    ASSERT_TRUE(staging);
    EXPECT_STREQ(staging->attribute("type"), "Staging");
    EXPECT_STREQ(staging->attribute("caption"), "(Other Projects)");
    EXPECT_TRUE(XMLElement::findChild(staging->firstChild, "folder"));
}

TEST_F(ProjectTemplatesTest, SearchPathExpandsMacrosSkipsEmptyPartsAndExpandsWildcards)
{
    write(QStringLiteral("a.xml"), "<project template_name=\"A\"/>");
    write(QStringLiteral("b.xml"), "<project template_name=\"B\"/>");
    // This tag is left open, so the file does not parse; C stays out of the list while A and B
    // still load.
    write(QStringLiteral("broken.xml"), "<project template_name=\"C\"");
    macros.setValue(QStringLiteral("TemplateDir"), directory.path());
    // Splitting at ";" gives an empty part, the wildcard, another empty part and a file that does
    // not exist. Only the wildcard contributes templates.
    ProjectTemplates templates(&macros, QStringLiteral(";$(TemplateDir)/*.xml;;/no/such/file.xml"));
    EXPECT_EQ(keys(templates.projectTemplates()), QStringList({"A", "B", "COMBINING", "STAGING"}));
}

TEST_F(ProjectTemplatesTest, LookupByTarget)
{
    // Targets are read with C-style prefixes: "0x10" is found as 16, and "010" as 8 but not as 10.
    write(QStringLiteral("t.xml"), R"(<project template_name="X" template_target="1" name="first"/>
        <project template_name="X" template_target="2" name="second"/>
        <project template_name="H" template_target="0x10" name="hex"/>
        <project template_name="O" template_target="010" name="octal"/>
        <project template_name="N" name="untargeted"/>
        <project name="not a template"/><project template_name="" name="empty"/>
        <project template_name="Ωmega" name="wide"/>)");
    ProjectTemplates templates(&macros, directory.path() + QStringLiteral("/t.xml"));
    // Target 0 in a lookup accepts any target, so X with 0 gives "first" although its target is 1.
    // The reverse does not hold: N has no target and is not found for 1.
    const struct
    {
        const char *name;
        unsigned target;
        const char *found;
    } cases[] = {{"X", 2, "second"},     {"X", 3, "<none>"}, {"X", 0, "first"},       {"H", 16, "hex"},
                 {"O", 8, "octal"},      {"O", 10, "<none>"}, {"N", 0, "untargeted"}, {"N", 1, "<none>"},
                 {"missing", 0, "<none>"}};
    for (const auto &c : cases)
        EXPECT_EQ(nameOf(templates.findTemplate(QString::fromLatin1(c.name), c.target)), QLatin1String(c.found))
            << c.name << " " << c.target;
    EXPECT_EQ(nameOf(templates.findTemplate(QString::fromUtf8("\xce\xa9mega"), 0)), QLatin1String("wide"))
        << "found by the name a project's UTF-8 attribute gives";
    // Six named templates from the file plus the two built-in ones; a missing or empty
    // template_name keeps an element out.
    EXPECT_EQ(templates.projectTemplates().nodes().size(), 8u);
}

// A wildcard's files load in the order the directory lists them, as "ls -U" shows it: the first of
// equal names there is the one found.
TEST_F(ProjectTemplatesTest, EqualNamesResolveInTheDirectorysOrder)
{
    for (const char *file : {"a", "b", "c", "d", "e", "f", "g", "h"})
        write(QString::fromLatin1(file) + QStringLiteral(".xml"),
              QByteArray("<project template_name=\"Same\" name=\"") + file + "\"/>" +
                  "<configurations><configuration name=\"Debug\" tag=\"" + file + "\"/></configurations>");
    QProcess ls;
    ls.start(QStringLiteral("ls"), {QStringLiteral("-U"), directory.path()});
    ASSERT_TRUE(ls.waitForFinished());
    QStringList listed;
    const QString output = QString::fromUtf8(ls.readAllStandardOutput());
    for (const QString &name : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        listed.append(name.section(QLatin1Char('.'), 0, 0));
    // Stops the test on an incomplete listing, since first() below needs a non-empty list.
    ASSERT_EQ(listed.size(), 8);

    ProjectTemplates templates(&macros, directory.path() + QStringLiteral("/*.xml"));
    QStringList loaded;
    // The built-in templates share this list and are filtered out by name; the equal names left
    // over must still be in load order.
    for (const auto &node : templates.projectTemplates().nodes())
        if (node->name == QLatin1String("Same"))
            loaded.append(nameOf(node->element));
    EXPECT_EQ(loaded, listed);
    EXPECT_EQ(nameOf(templates.findTemplate(QStringLiteral("Same"), 0)), listed.first());
    EXPECT_EQ(QString::fromUtf8(templates.findConfiguration(QStringLiteral("Debug"), 0)->attribute("tag")),
              listed.first());
}

TEST_F(ProjectTemplatesTest, ConfigurationTemplatesAtAnyDepth)
{
    // The tag below <configurations> does not matter: a project and an x element are collected
    // too. The nameless element is kept under the empty name, whereas an empty template_name makes
    // no project template.
    write(QStringLiteral("c.xml"), R"(<project template_name="">
          <configurations>
            <configuration name="Release"/>
            <project name="Nested" template_name="NESTED"><configurations><x name="Inner"/></configurations></project>
            <configuration/>
          </configurations>
        </project>)");
    ProjectTemplates templates(&macros, directory.path() + QStringLiteral("/c.xml"));
    EXPECT_EQ(keys(templates.configurationTemplates()), QStringList({"", "Inner", "Nested", "Release"}));
    EXPECT_TRUE(templates.findConfiguration(QString(), 0));
    EXPECT_EQ(templates.findTemplate(QStringLiteral("NESTED"), 0),
              templates.findConfiguration(QStringLiteral("Nested"), 0));
}

TEST_F(ProjectTemplatesTest, DuplicatesReachTheLoadProgressAsWarnings)
{
    // Equal names count as duplicates only for the same target; each equal neighbouring pair is one report.
    write(QStringLiteral("d.xml"), R"(<project template_name="STAGING"/>
        <project template_name="T" template_target="8" name="eight"/>
        <project template_name="T" template_target="15" name="fifteen"/>
        <configurations><configuration name="Debug"/><configuration name="Debug" template_target="0"/>
          <configuration name="Release"/><configuration name="Release"/><configuration name="Release"/>
        </configurations>)");
    CollectingLoadProgress progress;
    MyProjectTemplates templates(&macros, directory.path() + QStringLiteral("/d.xml"), &progress);
    templates.checkDuplicates();
    // STAGING clashes with the built-in one, and Debug without a target equals Debug with target
    // 0. Three Releases form two neighbouring pairs, hence two messages. T is absent because 8 and
    // 15 differ.
    EXPECT_EQ(progress.messages(),
              QStringList({"duplicate template_name 'STAGING'", "duplicate configuration 'Debug'",
                           "duplicate configuration 'Release'", "duplicate configuration 'Release'"}));
    EXPECT_EQ(nameOf(templates.findTemplate(QStringLiteral("T"), 15)), QLatin1String("fifteen"));
    EXPECT_EQ(nameOf(templates.findTemplate(QStringLiteral("T"), 8)), QLatin1String("eight"));
    MyProjectTemplates silent(&macros, directory.path() + QStringLiteral("/d.xml"), nullptr);
    silent.checkDuplicates();
}

TEST(ProjectTemplateNodeList, AnEmptyListFindsNothing)
{
    ProjectTemplateNodeList empty;
    // Target 0 accepts any node, so it is tried beside a specific target: neither may assume that
    // a first node exists.
    for (unsigned target : {0u, 8u})
        EXPECT_EQ(empty.find(QStringLiteral("STAGING"), target), nullptr) << target;
}
