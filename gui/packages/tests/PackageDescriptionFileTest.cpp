#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageDescriptionFile.h>

#include <base/core/HException.h>

#include <QFile>
#include <QRegExp>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &text)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

} // namespace

TEST(PackageDescriptionFile, AttributesComeFromTheFirstPackageElement)
{
    QTemporaryDir dir;
    PackageDescriptionFile description;
    description.load(writeFile(dir, "none.xml", "<root><other name=\"x\"/></root>"));
    EXPECT_EQ(description.name(), QString());
    EXPECT_TRUE(description.dependencies().isEmpty());
    EXPECT_FALSE(description.date().isValid());
    description.setName("ignored");
    EXPECT_EQ(description.name(), QString());

    description.load(writeFile(dir, "two.xml",
                               "<root><group><package name=\"first\" dependencies=\";a;;b;\" "
                               "date=\"2020-01-02T03:04:05\"/></group><package name=\"second\"/></root>"));
    EXPECT_EQ(description.name(), "first");
    EXPECT_EQ(description.dependencies(), QStringList({"a", "b"}));
    EXPECT_EQ(description.date(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    description.setDependencies({"c", "d"});
    EXPECT_EQ(description.packageElement().attribute("dependencies"), "c;d");
}

// A description made from an element, or given one, reads that element and never looks up the
// document's first "package" element.
TEST(PackageDescriptionFile, AGivenElementIsReadWithoutALookup)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<root><package name=\"first\" author=\"A\"/>"
        "<package name=\"second\" author=\"Acme\" type=\"cpu\" version=\"1.2\" build_version=\"77\"/></root>")));
    const QDomElement second = document.elementsByTagName(QStringLiteral("package")).item(1).toElement();
    PackageDescriptionFile fromElement(second);
    PackageDescriptionFile given;
    given.setDocument(document);
    given.setPackageElement(second);
    PackageDescriptionFile bare(document.createElement(QStringLiteral("package")));
    const struct {
        QString (PackageDescriptionFile::*get)();
        const char *value;
    } cases[] = {
        {&PackageDescriptionFile::name, "second"},
        {&PackageDescriptionFile::author, "Acme"},
        {&PackageDescriptionFile::type, "cpu"},
        {&PackageDescriptionFile::version, "1.2"},
        {&PackageDescriptionFile::buildVersion, "77"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ((fromElement.*c.get)(), c.value);
        EXPECT_EQ((given.*c.get)(), c.value);
        EXPECT_EQ((bare.*c.get)(), QString()) << "an absent attribute reads as empty text";
    }
    given.setName(QStringLiteral("renamed"));
    EXPECT_EQ(second.attribute(QStringLiteral("name")), "renamed") << "the given element is the one written";
}

TEST(PackageDescriptionFile, SavingReplacesOnlyWhenAskedAndKeepsEveryCharacter)
{
    QTemporaryDir dir;
    const QString existing = writeFile(dir, "kept.xml", "old");
    PackageDescriptionFile description;
    description.document().setContent(QStringLiteral("<package name=\"p\" title=\"Carte électronique ü\"/>"));
    try {
        description.save(existing, false);
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot overwrite package description file" + existing.toStdString());
    }
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    description.save(existing, true);
    const QString nested = dir.filePath("a/b/c_package.xml");
    description.save(nested, false);
    for (const QString &path : {existing, nested}) {
        PackageDescriptionFile read;
        read.load(path);
        EXPECT_EQ(read.title(), QStringLiteral("Carte électronique ü"));
    }
}

TEST(PackageDescriptionFile, BrokenDescriptionsAreNamedInTheFailure)
{
    QTemporaryDir dir;
    PackageDescriptionFile description;
    const QString broken = writeFile(dir, "broken.xml", "<package name=\"p\">");
    try {
        description.load(broken);
        ADD_FAILURE();
    } catch (const HException &e) {
        const QString text = QString::fromStdString(e.message);
        EXPECT_EQ(e.message.rfind("cannot load package description file: " + broken.toStdString() + " - ", 0), 0u);
        EXPECT_TRUE(text.contains(QRegExp("\\d+:\\d+$"))) << "column and line: " << e.message;
        EXPECT_FALSE(text.contains(QRegExp(" \\d+:\\d+$"))) << e.message;
    }
    PackageArchive archive;
    archive.addData("<package", QDateTime::currentDateTimeUtc(), 0644, "d/p_package.xml", false);
    try {
        description.loadFromArchive(archive);
        ADD_FAILURE();
    } catch (const HException &e) {
        const QString text = QString::fromStdString(e.message);
        EXPECT_TRUE(text.startsWith("cannot load package description file: d/p_package.xml - ")) << e.message;
        EXPECT_TRUE(text.contains(QRegExp(" \\d+:\\d+$"))) << e.message;
    }
}
