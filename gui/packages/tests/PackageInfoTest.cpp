#include "PackageVersionsForTests.h"

#include <gui/packages/PackageSystemPackageInfo.h>

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

TEST(PackageInfo, StatusFollowsTheInstalledAndTheNewestVersion)
{
    const struct {
        const char *installed;
        QStringList available;
        int status;
        const char *html;
    } cases[] = {
        {"1.2", {"1.3", "1.2"}, 2, "<a href=\"sw://update-package/Kit\">Update Available</a>"},
        {"1.3", {"1.3", "1.2"}, 1, "Installed"},
        {"1.0", {}, 1, "Installed"},
        {"", {"1.0"}, 0, "Not Installed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.installed);
        PackageSystemPackageInfo package;
        package.name = "Kit";
        installVersion(package, c.installed);
        offerVersions(package, c.available);
        EXPECT_EQ(package.status(), c.status);
        EXPECT_EQ(package.statusHtml(), c.html);
    }
}

TEST(PackageInfo, TypesAndActionsHaveTheirNames)
{
    const struct {
        const char *type, *board;
        const char *key, *name;
    } types[] = {
        {"", "", "cpu", "CPU Support Package"},       {"", "Eval", "board", "Board Support Package"},
        {"library", "", "library", "Library Package"}, {"os", "Eval", "os", "Operating System Package"},
        {"Library", "", "other", "Package"},           {"staging", "", "staging", "Staging Package"},
    };
    for (const auto &t : types) {
        SCOPED_TRACE(t.type);
        PackageSystemPackageInfo package;
        package.type = PackageSystemPackageInfo::typeFromText(t.type, t.board);
        EXPECT_EQ(package.typeKey(), t.key);
        EXPECT_EQ(package.typeName(), t.name);
    }
    EXPECT_EQ(PackageSystemPackageInfo::actionName(PackageSystemPackageInfo::DownloadOnly), "Download Only");
    EXPECT_EQ(PackageSystemPackageInfo::actionName(6), "Unknown");
    EXPECT_EQ(PackageSystemPackageInfo::actionName(-1), "Unknown");
}

} // namespace

namespace {

QString texts(const PackageSystemPackageInfo &package)
{
    QStringList all;
    for (const auto &version : package.availableVersions())
        all.append(version->text() + (version->md5.isEmpty() ? "" : "/" + version->md5));
    return all.join(' ');
}

TEST(PackageVersions, OfferedVersionsStayNewestFirstAndALaterEqualOneComesFirst)
{
    PackageSystemPackageInfo package;
    for (const auto &[text, md5] : {std::pair{"1.0", ""}, {"2.0", "old"}, {"1.5", ""}, {"2.0.0", "new"}, {"1.10", ""}})
        package.addVersion(VersionNumber::parse(text), VersionRequirement::parse("8:5.0-"), {"Core"}, {"Kit_*"},
                           {"board"}, {"Old"}, {"note"}, QUrl("file:///r/p.duq"), md5,
                           QDateTime::fromString("2024-05-06T07:08:09", Qt::ISODate));
    EXPECT_EQ(texts(package), "2.0.0/new 2.0/old 1.10 1.5 1.0");
    const PackageVersion &newest = *package.newestVersion();
    EXPECT_EQ(newest.requirement.target, 8u);
    EXPECT_EQ(versionToString(newest.requirement.range.low, true, false, false), "5.0");
    EXPECT_EQ(newest.dependents, QStringList({"Kit_*"}));
    EXPECT_EQ(newest.dependentTypes, QStringList({"board"}));
    EXPECT_EQ(newest.uninstalls, QStringList({"Old"}));
    EXPECT_EQ(newest.date.date(), QDate(2024, 5, 6));

    // A version missing a part matches every version with it, and a failed choice keeps the last.
    EXPECT_TRUE(package.selectMatchingVersion(VersionNumber::parse("2")));
    EXPECT_EQ(package.selectedVersion(), package.newestVersion());
    EXPECT_TRUE(package.selectMatchingVersion(VersionNumber::parse("1.5")));
    EXPECT_FALSE(package.selectMatchingVersion(VersionNumber::parse("3.0")));
    EXPECT_EQ(versionText(package.selectedVersion()), "1.5");

    const PackageSystemPackageInfo copy = package;
    package.clearAvailableVersions();
    EXPECT_EQ(package.selectedVersion(), nullptr) << "the selection goes with the versions";
    EXPECT_EQ(versionText(copy.selectedVersion()), "1.5") << "a copy keeps its own";
}

TEST(PackageVersions, EachChoiceFallsBackInItsOwnOrder)
{
    enum { None, Installed, Selected, Newest };
    const char *const names[] = {"none", "installed", "selected", "newest"};
    const struct {
        bool installed, offered, selected;
        int current, chosen, newest;
    } cases[] = {
        {true, true, true, Installed, Selected, Newest},  {true, true, false, Installed, Newest, Newest},
        {true, false, false, Installed, Installed, Installed}, {false, true, true, Selected, Selected, Newest},
        {false, true, false, Newest, Newest, Newest},      {false, false, false, None, None, None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.installed << c.offered << c.selected);
        PackageSystemPackageInfo package;
        if (c.installed)
            package.setInstalledVersion(VersionNumber::parse("1.0"), {}, {"Installed"}, {}, {}, {});
        if (c.offered) {
            package.addVersion(VersionNumber::parse("2.0"), {}, {"Selected"}, {}, {}, {}, {}, {}, {}, {});
            package.addVersion(VersionNumber::parse("3.0"), {}, {"Newest"}, {}, {}, {}, {}, {}, {}, {});
        }
        if (c.selected)
            package.selectMatchingVersion(VersionNumber::parse("2.0"));
        const auto which = [&package](int choice) {
            const InstalledPackageVersion *entry = package.versionEntry(choice);
            return entry ? entry->dependencies.value(0).toLower() : QString("none");
        };
        EXPECT_EQ(which(PackageSystemPackageInfo::InstalledVersion), names[c.current]);
        EXPECT_EQ(which(PackageSystemPackageInfo::SelectedVersion), names[c.chosen]);
        EXPECT_EQ(which(PackageSystemPackageInfo::NewestVersion), names[c.newest]);
        EXPECT_EQ(package.versionEntry(3), nullptr);
        EXPECT_EQ(package.versionEntry(-1), nullptr);
        // Only offered versions carry a file to fetch.
        EXPECT_EQ(package.availableEntry(PackageSystemPackageInfo::InstalledVersion) != nullptr,
                  c.current == Selected || c.current == Newest);
    }
}

TEST(PackageVersions, TheInstalledRecordIsReplacedWholeAndItsFilesReadFromTheDescription)
{
    PackageSystemPackageInfo package;
    package.setInstalledVersion(VersionNumber::parse("1.0"), VersionRequirement::parse("8"), {"A"}, {"B*"}, {"cpu"},
                                {"C"});
    package.setInstalledVersion(VersionNumber::parse("1.1"), {}, {"D"}, {}, {}, {});
    ASSERT_TRUE(package.isInstalled());
    EXPECT_EQ(package.installedVersion()->text(), "1.1");
    EXPECT_EQ(package.installedVersion()->dependencies, QStringList({"D"}));
    EXPECT_TRUE(package.installedVersion()->dependents.isEmpty());
    EXPECT_EQ(package.installedVersion()->requirement.target, 0u);

    QDomDocument document;
    ASSERT_TRUE(document.setContent(QByteArray("<package name=\"P\"><installed_file file_name=\"a.h\" crc32=\"0x1f\"/>"
                                               "<group><installed_file file_name=\"b.c\" crc32=\"ABC\"/></group>"
                                               "<installed_file file_name=\"c.c\" crc32=\"zz\"/>"
                                               "<installed_file file_name=\"a.h\" crc32=\"0X2\"/></package>")));
    package.files.insert("old.h", 7);
    package.readInstalledFiles(document.documentElement());
    const QMap<QString, quint32> expected{{"a.h", 2}, {"b.c", 0xabc}, {"c.c", 0}, {"old.h", 7}};
    EXPECT_EQ(package.files, expected) << "added to what was there; a name given again keeps the last";
    package.clearInstalledFiles();
    EXPECT_TRUE(package.files.isEmpty());
    package.clearInstalled();
    EXPECT_FALSE(package.isInstalled());
    EXPECT_EQ(package.status(), PackageSystemPackageInfo::NotInstalledStatus);
}

} // namespace
