#include "PackageSystemFixture.h"

namespace {

// A chain A > B > C, a diamond D > E, F > G, a name the list lacks, a cycle X <> Y, and a start-up
// library that every "St32" CPU package needs through its dependents pattern.
const QByteArray related =
    "<list>"
    "<pkgtool name=\"A\"><vers><ver name=\"1.0\" dependencies=\"B\"/></vers></pkgtool>"
    "<pkgtool name=\"B\"><vers><ver name=\"1.0\" dependencies=\"C\"/></vers></pkgtool>"
    "<pkgtool name=\"C\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"D\"><vers><ver name=\"1.0\" dependencies=\"E;F\"/></vers></pkgtool>"
    "<pkgtool name=\"E\"><vers><ver name=\"1.0\" dependencies=\"G\"/></vers></pkgtool>"
    "<pkgtool name=\"F\"><vers><ver name=\"1.0\" dependencies=\"G\"/></vers></pkgtool>"
    "<pkgtool name=\"G\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"M\"><vers><ver name=\"1.0\" dependencies=\"Nowhere;C\"/></vers></pkgtool>"
    "<pkgtool name=\"X\"><vers><ver name=\"1.0\" dependencies=\"Y\"/></vers></pkgtool>"
    "<pkgtool name=\"Y\"><vers><ver name=\"1.0\" dependencies=\"X\"/></vers></pkgtool>"
    "<pkgtool name=\"St32F1\" type=\"cpu\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"St32Eval\" board_name=\"Eval\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"Startup\" type=\"library\"><vers>"
    "<ver name=\"1.0\" dependents=\"St32*\" dependent_types=\"cpu\"/></vers></pkgtool>"
    "</list>";

QString names(const QList<PackageSystemPackageInfo *> &packages)
{
    QStringList all;
    for (const PackageSystemPackageInfo *package : packages)
        all.append(package->name);
    return all.join(' ');
}

class PackageDependencyWalk : public PackageSystemFixture
{
protected:
    QString dependencies(const char *name, bool recursive)
    {
        QList<PackageSystemPackageInfo *> out;
        system.collectDependencies(out, system.findPackage(name), PackageSystemPackageInfo::SelectedVersion, recursive);
        return names(out);
    }
    QString dependents(const char *name, bool recursive)
    {
        QList<PackageSystemPackageInfo *> out;
        system.collectDependents(system.packages(), out, system.findPackage(name),
                                 PackageSystemPackageInfo::SelectedVersion, recursive);
        return names(out);
    }
};

TEST_F(PackageDependencyWalk, ChainsDiamondsMissingNamesAndCyclesGiveEachPackageOnce)
{
    offer(related);
    const struct {
        const char *name;
        const char *direct, *all, *directDependents, *allDependents;
    } cases[] = {
        {"A", "B", "B C", "", ""},
        {"C", "", "", "B M", "A B M"},
        {"D", "E F", "E F G", "", ""},
        {"G", "", "", "E F", "D E F"},
        {"M", "C", "C", "", ""},
        {"X", "Y", "X Y", "Y", "X Y"},
        // Through the library's pattern, for the CPU package only.
        {"St32F1", "Startup", "Startup", "", ""},
        {"St32Eval", "", "", "", ""},
        {"Startup", "", "", "St32F1", "St32F1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dependencies(c.name, false), c.direct);
        EXPECT_EQ(dependencies(c.name, true), c.all);
        EXPECT_EQ(dependents(c.name, false), c.directDependents);
        EXPECT_EQ(dependents(c.name, true), c.allDependents);
    }
}

TEST_F(PackageDependencyWalk, AStarWithoutTypesMakesEveryOtherPackageADependentAndWalksNoFurther)
{
    offer("<list>"
         "<pkgtool name=\"Base\"><vers><ver name=\"1.0\" dependents=\"*\"/></vers></pkgtool>"
         "<pkgtool name=\"One\"><vers><ver name=\"1.0\" dependencies=\"Two\"/></vers></pkgtool>"
         "<pkgtool name=\"Two\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
         "</list>");
    EXPECT_EQ(dependents("Base", true), "One Two");
    // Base names every package, itself too, among its dependents.
    EXPECT_EQ(dependencies("Two", false), "Base");
    EXPECT_EQ(dependencies("Base", false), "Base");
}

TEST_F(PackageDependencyWalk, MissingDependenciesAreTheUninstalledPackagesThatInstalledOnesNeed)
{
    offer(related);
    for (const char *description : {"<package name=\"A\" version=\"1.0\" dependencies=\"B\"/>",
                                    "<package name=\"D\" version=\"1.0\" dependencies=\"E;F;Nowhere\"/>",
                                    "<package name=\"F\" version=\"1.0\"/>",
                                    "<package name=\"St32F1\" version=\"1.0\" type=\"cpu\"/>",
                                    "<package name=\"Hal\" version=\"1.0\" dependents=\"St32*\" dependent_types=\"cpu\"/>"})
        describeInstalled(description);
    system.refreshPackageList();
    EXPECT_EQ(names(system.missingDependencies(system.packageSet())), "B E Startup");
    // No list offers Hal: its installed description alone names what needs it.
    QList<PackageSystemPackageInfo *> needing;
    system.collectDependents(system.packages(), needing, system.findPackage("Hal"),
                             PackageSystemPackageInfo::InstalledVersion, false);
    EXPECT_EQ(names(needing), "St32F1");
}

} // namespace
