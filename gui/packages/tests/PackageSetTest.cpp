/*
 * Checks how a package description becomes a package and how a set of packages keeps them by name
 * and by title. XML snippets go through readDescription, findOrCreate or addFromDescriptions, and
 * the tests then read the resulting fields, the title order and the selected versions. Several
 * tests build up one set step by step, so later expectations depend on the earlier additions,
 * removals and title changes. Versions are mostly set by hand with offerVersions and
 * installVersion, so that no package files are needed.
 */
#include "PackageVersionsForTests.h"

#include <gui/packages/PackageSet.h>
#include <gui/packages/PackageSystemPackageInfo.h>

#include <QDomDocument>

#include <QtPrinters.h>
#include <gtest/gtest.h>

namespace {

// setContent replaces what the document held, so one document can serve several calls in a row.
// Text that does not parse is recorded as a failure, but the test goes on with whatever root
// element there is.
QDomElement element(QDomDocument &document, const QString &xml)
{
    EXPECT_TRUE(document.setContent(xml));
    return document.documentElement();
}

// Joins the names, not the titles, in title order, so that packages sharing a title can still be
// told apart in an expectation.
QString titles(const PackageSet &set)
{
    QStringList all;
    for (const PackageSystemPackageInfo *package : set.titleOrder())
        all.append(package->name);
    return all.join(' ');
}

TEST(PackageSet, DescriptionsGiveCpuAndBoardPackagesTheirTitlesAndTexts)
{
    // Without a type attribute, a board name makes type 1 and a CPU family alone makes 0. "Board"
    // is added to a board title unless the name already has it in some case: "Eval" becomes "Eval
    // Board", while "Eval BOARD" and "Devboard" stay. The company is company_name if given,
    // otherwise the manufacturer. A title that is present but empty is kept empty.
    const struct {
        const char *xml;
        const char *title, *description, *company;
        int type;
    } cases[] = {
        {"<package cpu_manufacturer=\"Nordo\" cpu_family=\"NF52\"/>", "Nordo NF52 CPU Support Package",
         "This package contains project templates and system files for the <b>Nordo NF52</b>.", "Nordo", 0},
        {"<package cpu_manufacturer=\"Nordo\" board_name=\"Devboard\"/>", "Nordo Devboard Support Package",
         "This package contains project templates, system files and example programs for the <b>Nordo Devboard</b>.",
         "Nordo", 1},
        {"<package board_manufacturer=\"Kit Co\" board_name=\"Eval BOARD\" company_name=\"Vend\"/>",
         "Kit Co Eval BOARD Support Package", nullptr, "Vend", 1},
        {"<package board_manufacturer=\"Kit Co\" board_name=\"Eval\"/>", "Kit Co Eval Board Support Package", nullptr,
         "Kit Co", 1},
        {"<package type=\"library\" title=\"\" cpu_manufacturer=\"Nordo\"/>", "", "", "Nordo", 2},
        {"<package type=\"cpu\" title=\"Own\" description=\"Mine\"/>", "Own", "Mine", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xml);
        QDomDocument document;
        PackageSystemPackageInfo package;
        package.readDescription(element(document, c.xml));
        EXPECT_EQ(package.title, c.title);
        // A null description in the table means that the text is not compared for that row.
        if (c.description) {
            EXPECT_EQ(package.description, c.description);
        }
        EXPECT_EQ(package.companyName(), c.company);
        EXPECT_EQ(package.type, c.type);
    }
    QDomDocument document;
    PackageSystemPackageInfo package;
    package.readDescription(element(document, "<package keywords=\"a;;Mixed\" deprecated=\"yes\" author=\"Ann\"/>"));
    // The split at semicolons keeps empty parts and the case of each keyword, so "a;;Mixed" gives
    // three entries.
    EXPECT_EQ(package.keywords, QStringList({"a", "", "Mixed"}));
    EXPECT_FALSE(package.deprecated) << "only \"true\" marks a package deprecated";
    EXPECT_EQ(package.author, "Ann");
}

TEST(PackageSet, FilterTextsReachKeywordsNotesBoardsAndPages)
{
    PackageSystemPackageInfo package;
    package.name = "Kit";
    package.type = PackageSystemPackageInfo::BoardPackage;
    package.keywords = QStringList{"wifi", "Radio"};
    package.boardName = "Eval";
    package.cpuFamily = "NF52";
    package.releaseNotes = "<p>Faster flash</p>";
    package.documentationPages = {{"Supported Targets", "<td>nf52832</td>"}, {"Supported Targets", "second"}};
    // Each text is found in a different place: keyword, board name, CPU family, release notes,
    // documentation page and package name. Case in the search text does not matter.
    for (const char *text : {"WIFI", "eval", "nf52", "FLASH", "nf52832", "kit"})
        EXPECT_TRUE(package.matches(text)) << text;
    // "radio" misses because the keyword is stored as "Radio", and "wif" because it is a part of
    // "wifi".
    for (const char *text : {"radio", "wif", "nothing"})
        EXPECT_FALSE(package.matches(text)) << text << ": keywords match whole and only in lower case";
    package.type = PackageSystemPackageInfo::LibraryPackage;
    EXPECT_FALSE(package.matches("eval")) << "board texts count for board packages only";
    // The flag chooses between any word (true) and all words (false). With no words, "all" holds
    // trivially and "any" cannot hold.
    EXPECT_TRUE(package.matchesWords({}, false));
    EXPECT_FALSE(package.matchesWords({}, true));
    EXPECT_TRUE(package.matchesWords({"kit", "none"}, true));
    EXPECT_FALSE(package.matchesWords({"kit", "none"}, false));
    // Of two pages with the same title the first is returned; an unknown title gives an empty
    // text.
    EXPECT_EQ(package.documentationPage("Supported Targets"), "<td>nf52832</td>");
    EXPECT_EQ(package.documentationPage("Other"), "");
}

TEST(PackageSet, NamesAndTitlesStayOrderedAndSharedTitlesAreMarked)
{
    PackageSet set;
    QDomDocument document;
    // The name comes from the count before the insertion: P0 is "zeta", P1 "Alpha", P2 "alpha" and
    // P3 "Alpha".
    for (const char *xml : {"<package type=\"library\" title=\"zeta\"/>", "<package type=\"library\" title=\"Alpha\"/>",
                            "<package type=\"library\" title=\"alpha\"/>", "<package type=\"library\" title=\"Alpha\"/>"})
        set.findOrCreate(QString("P%1").arg(set.count()), element(document, xml));
    EXPECT_EQ(set.findOrCreate("P0", QDomElement())->title, "zeta") << "a known package is used as it is";
    EXPECT_EQ(set.count(), 4);
    // A new package goes ahead of those whose titles compare equal, so the three alphas stand in
    // reverse order of creation.
    EXPECT_EQ(titles(set), "P3 P2 P1 P0") << "ASCII case does not count in the title order";
    EXPECT_FALSE(set.find("P1")->titleUnique);
    EXPECT_FALSE(set.find("P3")->titleUnique);
    EXPECT_TRUE(set.find("P2")->titleUnique) << "titles differing in case are not the same title";
    EXPECT_TRUE(set.find("P0")->titleUnique);
    // Untitled packages keep an empty title: the rows show their names instead.
    PackageSystemPackageInfo *untitled = set.findOrCreate("Q1", element(document, "<package type=\"library\"/>"));
    EXPECT_EQ(untitled->title, "");
    // Adding the second untitled package also has to update the flag of the first, which is read
    // through the pointer taken earlier.
    set.findOrCreate("Q2", element(document, "<package type=\"library\"/>"));
    EXPECT_FALSE(untitled->titleUnique) << "an empty title is shared too";
    // remove hands over ownership, and the temporary is destroyed at the end of this line, so the
    // untitled pointer must not be used afterwards. Taking out both leaves P0 to P3 for the order
    // checks below.
    EXPECT_EQ(set.remove("Q1")->name, "Q1");
    EXPECT_TRUE(set.remove("Q2"));

    PackageSystemPackageInfo *legacy = set.find("P1");
    legacy->deprecated = true;
    installVersion(*legacy, "3.1");
    EXPECT_EQ(legacy->displayTitle(), "Alpha (Legacy Package)");
    // With true the installed version counts, and just its major number is shown: 3.1 gives "v3".
    // P0 has nothing installed and so gets no suffix; with false its offered 2.5 gives "v2".
    EXPECT_EQ(legacy->titleWithVersion(true), "Alpha v3");
    EXPECT_EQ(set.find("P0")->titleWithVersion(true), "zeta");
    offerVersions(*set.find("P0"), {"2.5"});
    EXPECT_EQ(set.find("P0")->titleWithVersion(false), "zeta v2");

    std::unique_ptr<PackageSystemPackageInfo> taken = set.remove("P2");
    ASSERT_TRUE(taken);
    EXPECT_EQ(titles(set), "P3 P1 P0") << "the other of two titles differing in case stays";
    EXPECT_EQ(set.remove("missing"), nullptr);
    // setTitle moves the package to its new place: "Beta" still sorts after both "Alpha" packages,
    // while "AAA" goes to the front.
    set.setTitle(set.find("P0"), "Beta");
    EXPECT_EQ(titles(set), "P3 P1 P0");
    set.setTitle(set.find("P0"), "AAA");
    EXPECT_EQ(titles(set), "P0 P3 P1");
    EXPECT_EQ(set.installedCount(), 1);
    EXPECT_TRUE(set.hasInstalledPackages());
    // P1 is installed with nothing offered and P0 is offered but not installed, so neither has an
    // update.
    EXPECT_FALSE(set.hasUpdates());

    QList<PackageSystemPackageInfo *> target;
    // Unknown names are skipped, a repeated name counts once, and the result follows the title
    // order rather than the order of the names given.
    set.collect({"P3", "unknown", "P0", "P3"}, target);
    ASSERT_EQ(target.size(), 2);
    EXPECT_EQ(target[0]->name, "P0");
    // False means that the package was in the list already. P1 shares its title with P3 and goes
    // in ahead of it, giving P0, P1, P3, although the set itself has P3 before P1.
    EXPECT_FALSE(insertPackageOrdered(target, set.find("P3")));
    EXPECT_TRUE(insertPackageOrdered(target, set.find("P1")));
    EXPECT_EQ(target[1]->name, "P1");
}

TEST(PackageSet, VersionSelectionFollowsTheInstalledVersionAndTheBasePackage)
{
    PackageSet set;
    // The null element gives a package without a description. An empty installed text leaves it
    // not installed, and an empty base text makes it stand alone.
    const auto make = [&set](const char *name, QStringList available, const char *installed, const char *base) {
        PackageSystemPackageInfo *package = set.findOrCreate(name, QDomElement());
        offerVersions(*package, available);
        installVersion(*package, installed);
        package->basePackage = base;
        return package;
    };
    PackageSystemPackageInfo *base = make("Base", {"3.0", "2.0", "1.0"}, "2.0", "");
    PackageSystemPackageInfo *sub = make("Base_Docs", {"3.0", "2.0"}, "", "Base");
    PackageSystemPackageInfo *odd = make("Odd", {"2.0"}, "1.5", "");
    PackageSystemPackageInfo *fresh = make("Fresh", {"4.1", "4.0"}, "", "");
    set.selectVersions(true);
    // Gives an empty text when no version is selected.
    const auto selected = [](const PackageSystemPackageInfo *package) { return versionText(package->selectedVersion()); };
    EXPECT_EQ(selected(base), "2.0");
    // The base has 2.0 installed, so the sub-package gets 2.0 even though 3.0 is offered for it.
    EXPECT_EQ(selected(sub), "2.0") << "a sub-package follows its base's current version";
    EXPECT_EQ(selected(odd), "2.0") << "with reset an installed version not offered gives the newest";
    EXPECT_EQ(selected(fresh), "4.1");

    // Earlier choices survive selectVersions, so they are cleared here to start the case without
    // reset from nothing.
    for (PackageSystemPackageInfo *package : {base, sub, odd, fresh})
        package->setSelectedVersion(nullptr);
    sub->selectMatchingVersion(VersionNumber::parse("3.0"));
    set.selectVersions(false);
    // The base would otherwise take its installed 2.0; the 3.0 chosen for Base_Docs overrides
    // that.
    EXPECT_EQ(selected(base), "3.0") << "an explicit choice of the sub-package moves its base";
    EXPECT_EQ(selected(odd), "") << "without reset it keeps none";
    EXPECT_EQ(selected(fresh), "4.1");
    fresh->selectMatchingVersion(VersionNumber::parse("4.0"));
    set.selectVersions(false);
    EXPECT_EQ(selected(fresh), "4.0") << "a choice stays";
}

TEST(PackageSet, InstalledDescriptionsAreTakenInWhenMadeForThisProgram)
{
    QDomDocument document;
    // Kit sits inside a group element to show that the search is not limited to the root's
    // children. Base comes before Kit, so it is known by the time Kit's dependencies are looked
    // at.
    ASSERT_TRUE(document.setContent(QByteArray(
        "<packages>"
        "<package name=\"Base\" version=\"2.1\" filetype=\"DUR\"/>"
        "<package name=\"Foreign\" halvane_versions=\"4:1.0-\"/>"
        "<package title=\"nameless\"/>"
        "<group><package name=\"Kit\" title=\"The Kit\" version=\"1.5\" base=\"Base\" replaces=\"Old;Unknown\""
        " dependencies=\";$(Vendor)_Core;Base;Chip;Chip\" dependents=\"Kit_*\" uninstalls=\"Old\""
        " installation_directory=\"$(Tools)/kit\"><installed_file file_name=\"a.h\" crc32=\"0x1f\"/>"
        "<link url=\"https://kit.example\" title=\"Site\"/></package></group>"
        "</packages>")));
    for (bool checkVersions : {true, false}) {
        SCOPED_TRACE(checkVersions);
        PackageSet set;
        set.setMacroExpander([](QString text) { return text.replace("$(Vendor)", "Nordo"); });
        // Old has to be in the set beforehand, since names the set does not know are dropped from
        // the replaces list, as happens to "Unknown".
        set.findOrCreate("Old", QDomElement());
        // Chip is listed already, so the two Chip dependencies add nothing. The empty first part
        // is dropped, Base is known, and $(Vendor)_Core is added as Nordo_Core.
        QStringList missing{"Chip"};
        PackageSystemPackageInfo *last = set.addFromDescriptionDocument(document, checkVersions, false, &missing);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->name, "Kit") << "the last element taken in, found anywhere in the document";
        EXPECT_EQ(set.find("Foreign") != nullptr, !checkVersions) << "another program's package only unchecked";
        // Old, Base and Kit make three; Foreign is the fourth when versions are not checked.
        EXPECT_EQ(set.count(), checkVersions ? 3 : 4) << "an element without a name is passed over";
        EXPECT_EQ(missing, QStringList({"Chip", "Nordo_Core"})) << "expanded, each once, known ones left out";

        const PackageSystemPackageInfo *base = set.find("Base");
        EXPECT_TRUE(base->compressedArchive);
        EXPECT_FALSE(last->compressedArchive) << "without a file type the older kind";
        EXPECT_EQ(last->title, "The Kit");
        EXPECT_EQ(last->basePackage, "Base");
        ASSERT_TRUE(last->isInstalled());
        EXPECT_EQ(last->installedVersion()->text(), "1.5");
        // Expansion serves the missing list alone: the recorded dependencies keep the macro and
        // the duplicate, and lose just the empty part.
        EXPECT_EQ(last->installedVersion()->dependencies,
                  QStringList({"$(Vendor)_Core", "Base", "Chip", "Chip"})) << "recorded as written";
        EXPECT_EQ(last->installedVersion()->dependents, QStringList({"Kit_*"}));
        EXPECT_EQ(last->installedVersion()->uninstalls, QStringList({"Old"}));
        EXPECT_EQ(last->installationDirectory, "$(Tools)/kit");
        EXPECT_EQ(last->files.value("a.h"), 0x1fu);
        EXPECT_EQ(last->replaces, QStringList({"Old"})) << "only known packages are replaced";
        // The replacement is recorded on both packages, so either one leads to the other.
        EXPECT_EQ(set.find("Old")->replacedBy, QStringList({"Kit"}));
        EXPECT_TRUE(last->documentationGroups.isEmpty()) << "documentation only when asked for";
    }
    PackageSet set;
    // The same elements passed as a node list, this time with documentation wanted and no list for
    // missing names, which may be null.
    const PackageSystemPackageInfo *kit =
        set.addFromDescriptions(document.elementsByTagName("package"), true, true, nullptr);
    EXPECT_TRUE(kit->documentationGroups.value("Links").contains("https://kit.example"));
    EXPECT_EQ(kit->basePackage, "Base");

    // A package the set knows keeps its texts and kind; a description without a version installs an
    // unset one.
    PackageSet listed;
    QDomDocument list, bare;
    listed.findOrCreate("Base", element(list, "<pkgtool type=\"library\" title=\"Listed Base\"/>"));
    // The description has neither title nor type, so the values from the list entry must survive.
    listed.addFromDescriptionDocument(element(bare, "<package name=\"Base\" description=\"\"/>").ownerDocument(),
                                      true, false, nullptr);
    const PackageSystemPackageInfo *known = listed.find("Base");
    EXPECT_EQ(known->title, "Listed Base");
    EXPECT_EQ(known->type, PackageSystemPackageInfo::LibraryPackage);
    ASSERT_TRUE(known->isInstalled());
    // A package can thus be installed with an unset version, so isInstalled says nothing about
    // having a version number.
    EXPECT_TRUE(known->installedVersion()->version.isUnset());
}

} // namespace
