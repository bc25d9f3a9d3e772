#include <gui/packages/PackageSystemPackageInfo.h>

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
        package.installedVersion = c.installed;
        package.availableVersions = c.available;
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
