#include "PackageSystemFixture.h"

#include <base/core/HException.h>
#include <gui/packages/PackageSet.h>
#include <gui/packages/PackageSystemPackageInfo.h>
#include <gui/packages/PackageVersion.h>
#include <base/download/tests/TestHttpServer.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray offered =
    "<list>"
    "<pkgtool name=\"Board\" title=\"The Board\"><vers>"
    "<ver name=\"1.1\" corvel-versions=\"8:5.0-\" dependencies=\"Chip\"/>"
    "<ver name=\"1.2\" corvel-versions=\"8:5.0-\"><sub name=\"Board_Docs\" title=\"Docs\"/></ver>"
    "<ver name=\"2.0\" corvel-versions=\"8:6.0-\"/>"
    "</vers></pkgtool>"
    "<pkgtool name=\"Later\"><vers><ver name=\"1.0\" corvel-versions=\"8:6.0-\"/></vers></pkgtool>"
    "<pkgtool><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "</list>";

QStringList names(const PackageSystem &system)
{
    QStringList all;
    for (const PackageSystemPackageInfo *package : system.packages()) {
        QStringList versions;
        for (const auto &version : package->availableVersions())
            versions.append(version->text());
        all.append(package->name + " " + versions.join(","));
    }
    return all;
}

} // namespace

using PackageList = PackageSystemFixture;

TEST_F(PackageList, PlainAndCompressedListsOfferTheVersionsMadeForThisProgram)
{
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        system.clearRepositories();
        system.addRepositories({repository(compress ? "zipped" : "plain", offered, compress) + "|local"});
        system.refreshPackageList();
        EXPECT_EQ(names(system), QStringList({"Board 1.2,1.1", "Board_Docs 1.2"}));
        EXPECT_EQ(system.findPackage("Board")->title, "The Board");
        const PackageSystemPackageInfo *board = system.findPackage("Board");
        EXPECT_EQ(board->matchingVersion(VersionNumber::parse("1.1"))->dependencies, QStringList({"Chip"}));
        EXPECT_TRUE(board->dependenciesFor(PackageSystemPackageInfo::NewestVersion).isEmpty())
            << "each version needs what its own entry names";
    }
    EXPECT_EQ(readFile(path("zipped/package.lst")).left(4), QByteArray("\xE0\xCF\xC8\x2D"));
}

TEST_F(PackageList, AListThatDoesNotReadIsPassedOverAndTheOthersStillCount)
{
    // Ten bytes with the magic and the zlib mark: too short to be taken for a compressed list. A
    // list from a server nested past the reader's bound.
    const struct {
        const char *folder;
        QByteArray content;
        const char *reason;
    } lists[] = {
        {"broken", QByteArray("\xE0\xCF\xC8\x2D" "ab\0\0x\1", 10), ""},
        {"deep", "<packages>" + QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000) + "</packages>",
         " - elements nested too deeply3008:1"},
    };
    for (const auto &list : lists) {
        QDir().mkpath(path(list.folder));
        QFile broken(path(list.folder) + "/package.lst");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(list.content);
    }
    system.addRepositories({QUrl::fromLocalFile(path("broken")).toString(), QUrl::fromLocalFile(path("deep")).toString(),
                            repository("good", offered)});
    system.refreshPackageList();
    EXPECT_NE(system.findPackage("Board"), nullptr);
    for (const auto &list : lists) {
        QDomDocument document;
        const std::string file = (path(list.folder) + "/package.lst").toStdString();
        try {
            readPackageListDocument(document, path(list.folder) + "/package.lst");
            ADD_FAILURE();
        } catch (const HException &e) {
            EXPECT_EQ(e.message.rfind("cannot load packages list file: " + file + list.reason, 0), 0u) << e.message;
        }
    }
}

TEST_F(PackageList, AListThatCannotBeWrittenSaysWhy)
{
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QDomDocument document;
    document.appendChild(document.createElement("list"));
    const QString target = path("blocker") + "/package.lst";
    try {
        writePackageListDocument(document, target, true);
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot open packages list file for writing: " + target.toStdString());
    }
}

TEST_F(PackageList, OnlyOneSourceMayBeAnAnonymousServer)
{
    system.addRepositories({"http://127.0.0.1:1/a", "http://127.0.0.1:1/b|beta", QUrl::fromLocalFile("/x").toString()});
    EXPECT_THROW(system.addRepositories({"http://127.0.0.1:1/c"}), HException);
    ASSERT_EQ(system.repositories().size(), 3u);
    EXPECT_EQ(system.repositories()[1].name, "beta");
    EXPECT_EQ(system.downloadsDirectory("beta"), packagesDir() + "/downloads/beta");
    EXPECT_EQ(system.downloadsDirectory(QString()), packagesDir() + "/downloads");
}

TEST_F(PackageList, ARemoteListIsDownloadedAndThenOffered)
{
    TestHttpServer server;
    TestHttpServer::Route route;
    route.body = offered;
    server.route("/repo/package.lst", route);
    system.addRepositories({server.url("/repo").toString() + "|beta"});
    QSignalSpy changed(&system, &PackageSystem::packageListChanged);
    system.refresh(true, nullptr, nullptr);
    EXPECT_EQ(system.findPackage("Board"), nullptr);
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(names(system), QStringList({"Board 1.2,1.1", "Board_Docs 1.2"}));
    EXPECT_EQ(readFile(packagesDir() + "/downloads/beta/package.lst"), offered);
    EXPECT_TRUE(server.requests.value(0).startsWith("GET /repo/package.lst"));

    // An error slot the receiver lacks would never be told of a failure: nothing is fetched.
    QObject receiver;
    EXPECT_THROW(system.fetchRemotePackageLists(true, &receiver, SLOT(listFailed(DownloadInfo))), HException);
    EXPECT_THROW(system.refresh(true, &receiver, SLOT(deleteLater(DownloadInfo))), HException);
    QTest::qWait(200);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(names(system), QStringList({"Board 1.2,1.1", "Board_Docs 1.2"})) << "the list stays as it was";
}

TEST_F(PackageList, AFetchedListTakesThePlaceOfTheCopyAFolderSwitchRead)
{
    TestHttpServer server;
    TestHttpServer::Route route;
    route.body = "<list><pkgtool name=\"Board\"><vers><ver name=\"1.2\" corvel-versions=\"8:5.0-\"/>"
                 "<ver name=\"1.1\" corvel-versions=\"8:5.0-\"/></vers></pkgtool></list>";
    server.route("/repo/package.lst", route);
    system.addRepositories({server.url("/repo").toString() + "|beta",
                            repository("here", "<list><pkgtool name=\"Local\"><vers><ver name=\"3.0\"/></vers></pkgtool>"
                                               "<pkgtool name=\"Board\"><vers><ver name=\"0.9\"/></vers></pkgtool></list>") +
                                "|local"});
    QDomDocument copy;
    ASSERT_TRUE(copy.setContent(QByteArray("<list><pkgtool name=\"Board\"><vers><ver name=\"1.1\"/></vers></pkgtool>"
                                           "<pkgtool name=\"Gone\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
                                           "<pkgtool name=\"Kit\"><vers><ver name=\"1.0\"/></vers></pkgtool></list>")));
    QDir().mkpath(system.downloadsDirectory("beta"));
    writePackageListDocument(copy, system.downloadsDirectory("beta") + "/package.lst", false);
    describeInstalled("<package name=\"Kit\" version=\"1.0\"/>");
    restart();
    EXPECT_EQ(names(system), QStringList({"Board 1.1,0.9", "Gone 1.0", "Kit 1.0", "Local 3.0"}));
    const PackageSystemPackageInfo *kit = system.findPackage("Kit");
    system.findPackage("Board")->selectMatchingVersion(VersionNumber::parse("1.1"));

    QSignalSpy changed(&system, &PackageSystem::packageListChanged);
    for (int fetch = 0; fetch < 2; ++fetch) {
        SCOPED_TRACE(fetch);
        ASSERT_TRUE(system.fetchRemotePackageLists(true, nullptr, nullptr));
        EXPECT_EQ(changed.count(), fetch) << "the set stays as it is until the list arrives";
        ASSERT_TRUE(changed.wait(10000));
        EXPECT_EQ(names(system), QStringList({"Board 1.2,1.1,0.9", "Kit ", "Local 3.0"}))
            << "the source's earlier versions go, each fetched one is offered once, the local source's stay";
        EXPECT_EQ(system.findPackage("Kit"), kit) << "an installed package keeps its record";
        EXPECT_TRUE(system.findPackage("Kit")->isInstalled());
    }
    EXPECT_EQ(system.findPackage("Board")->selectedVersion(), nullptr) << "the chosen version went with its list";
}

TEST_F(PackageList, ListsGiveEachVersionItsDetailsAndSubPackagesFollowTheirBase)
{
    system.addRepositories({repository("details",
                                       "<list><pkgtool name=\"Lib\" description=\"Maths\" keywords=\"fast;small\"><vers>"
                                       "<ver name=\"1.0\" path=\"Lib_1.0.duq\" md5=\"abc\"><note>First.</note></ver>"
                                       "<ver name=\"2.0\" path=\"Lib_2.0.duq\" uninstalls=\"Old\" dependencies=\"Core\">"
                                       "<sub name=\"Lib_Docs\" path=\"docs.duq\"/></ver>"
                                       "<ver name=\"1.5\"><sub name=\"Lib_Docs\" path=\"docs15.duq\"/></ver>"
                                       "</vers></pkgtool>"
                                       "<pkgtool name=\"Old\" replaces=\"Older\"><vers><ver name=\"1\"/></vers></pkgtool>"
                                       "<pkgtool name=\"Older\"><vers><ver name=\"1\"/></vers></pkgtool></list>") +
                            "|local"});
    system.refreshPackageList();
    PackageSystemPackageInfo *lib = system.findPackage("Lib");
    ASSERT_TRUE(lib);
    const auto offered = [](const PackageSystemPackageInfo *package, const char *version) {
        return package->matchingVersion(VersionNumber::parse(version));
    };
    const PackageVersion *first = offered(lib, "1.0");
    ASSERT_TRUE(first);
    ASSERT_EQ(lib->availableVersions().size(), 3u);
    EXPECT_EQ(lib->availableVersions()[1]->text(), "1.5");
    EXPECT_EQ(lib->availableVersions()[2].get(), first) << "newest first";
    EXPECT_EQ(first->url, QUrl(QUrl::fromLocalFile(path("details")).toString() + "/Lib_1.0.duq"));
    EXPECT_EQ(first->md5, "abc");
    EXPECT_EQ(first->notes, QStringList({"First."}));
    EXPECT_EQ(offered(lib, "2.0")->uninstalls, QStringList({"Old"}));
    EXPECT_EQ(lib->dependenciesFor(PackageSystemPackageInfo::NewestVersion), QStringList({"Core"}));
    EXPECT_TRUE(lib->matchesKeywords({"small", "nothing"}, true));
    EXPECT_FALSE(lib->matchesKeywords({"small", "nothing"}, false));
    EXPECT_TRUE(system.findPackage("Older")->isLegacy());
    EXPECT_FALSE(system.findPackage("Old")->isLegacy());
    // An explicit choice of the sub-package moves its base; otherwise the sub-package follows it.
    PackageSystemPackageInfo *docs = system.findPackage("Lib_Docs");
    EXPECT_EQ(docs->basePackage, "Lib");
    EXPECT_TRUE(docs->selectMatchingVersion(VersionNumber::parse("1.5")));
    system.selectVersions(false);
    EXPECT_EQ(versionText(lib->selectedVersion()), "1.5");
    EXPECT_EQ(docs->selectedVersion()->url.fileName(), "docs15.duq");
    EXPECT_EQ(versionText(system.findPackage("Old")->selectedVersion()), "1");
}

TEST(PackageSetList, TheDeviceTableBecomesAPageAndTheFlagsChooseWhatIsRead)
{
    QDomDocument list;
    ASSERT_TRUE(list.setContent(QByteArray(
        "<list><pkgtool name=\"Chip\" keywords=\"fast\"><vers>"
        "<ver name=\"2.0\" corvel-versions=\"8:6.0-\" path=\"packages/Chip_2.duq\"/>"
        "<ver name=\"1.0\" corvel-versions=\"8:5.0-\" path=\"packages/Chip_1.duq\"/></vers>"
        "<devs><grp name=\"Group A\"><dev name=\"A1\" alt=\"Alpha\"/><dev name=\"A2\"/></grp></devs></pkgtool>"
        "</list>")));
    const QUrl repository("file:///opt/repo");
    PackageSet checked;
    checked.addFromPackageList(repository, list.documentElement(), true, true);
    const PackageSystemPackageInfo *chip = checked.find("Chip");
    ASSERT_TRUE(chip);
    ASSERT_EQ(chip->availableVersions().size(), 1u) << "the version for a later program is skipped";
    EXPECT_EQ(chip->availableVersions()[0]->url, QUrl("file:///opt/repo/packages/Chip_1.duq"));
    EXPECT_EQ(chip->documentationPage("Supported Targets"),
              "<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td colspan=\"2\">"
              "<h3>Supported Targets</h3></td></tr><tr bgcolor=\"#dedede\"><td><h4>Group A</h4></td></tr>"
              "<tr><td><p>A1, A2.</p></td></tr></table>");
    EXPECT_EQ(chip->keywords, QStringList({"fast", "a1", "alpha", "a2"}));

    // A second list names the package again: it gains the version, not a second page.
    checked.addFromPackageList(repository, list.documentElement(), true, true);
    EXPECT_EQ(chip->documentationPages.size(), 1);

    PackageSet unchecked;
    unchecked.addFromPackageList(repository, list.documentElement(), false, false);
    ASSERT_TRUE(unchecked.find("Chip"));
    EXPECT_EQ(unchecked.find("Chip")->availableVersions().size(), 2u);
    EXPECT_TRUE(unchecked.find("Chip")->documentationPages.isEmpty()) << "devices are read only when asked for";

    // A heading between devices ends their row, and names are shown as text.
    QDomDocument mixed;
    ASSERT_TRUE(mixed.setContent(QByteArray("<list><pkgtool name=\"Mixed\"><vers><ver name=\"1.0\"/></vers><devs>"
                                            "<dev name=\"B1\"/><grp name=\"G\"><dev name=\"C&lt;1&gt;\"/></grp>"
                                            "<dev name=\"B2\"/></devs></pkgtool></list>")));
    checked.addFromPackageList(repository, mixed.documentElement(), false, true);
    EXPECT_EQ(checked.find("Mixed")->documentationPage("Supported Targets"),
              "<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td colspan=\"2\">"
              "<h3>Supported Targets</h3></td></tr><tr><td><p>B1.</p></td></tr>"
              "<tr bgcolor=\"#dedede\"><td><h4>G</h4></td></tr><tr><td><p>C&lt;1&gt;.</p></td></tr>"
              "<tr><td><p>B2.</p></td></tr></table>");
}

TEST(PackageSetList, ASubPackageIsTitledByItsOwnElementOnly)
{
    QDomDocument list;
    ASSERT_TRUE(list.setContent(QByteArray(
        "<list><pkgtool name=\"Kit\" title=\"Kit\" description=\"All of it\"><vers><ver name=\"1.0\">"
        "<sub name=\"Kit_Docs\" title=\"Kit Docs\"/><sub name=\"Kit_Extra\"/></ver></vers></pkgtool></list>")));
    PackageSet set;
    set.addFromPackageList(QUrl("file:///opt/repo"), list.documentElement(), false, false);
    EXPECT_TRUE(set.find("Kit")->titleUnique) << "the base shares no title with its sub-packages";
    EXPECT_EQ(set.find("Kit_Docs")->title, "Kit Docs");
    const PackageSystemPackageInfo *extra = set.find("Kit_Extra");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->title, "");
    EXPECT_EQ(extra->description, "");
    EXPECT_EQ(extra->basePackage, "Kit");
}

TEST_F(PackageList, WithTheCheckOffARefreshReadsTheLastDownloadedCopyAndFetchesNothing)
{
    system.addRepositories({"http://127.0.0.1:1/repo|beta"});
    QDir().mkpath(system.downloadsDirectory("beta"));
    QDomDocument list;
    ASSERT_TRUE(list.setContent(offered));
    writePackageListDocument(list, system.downloadsDirectory("beta") + "/package.lst", false);
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    settings.builtinValue("Environment/Internet/Check Packages")->setValue("No");
    EXPECT_FALSE(system.downloadsPackageLists(false));
    EXPECT_TRUE(system.downloadsPackageLists(true)) << "the package manager's refresh fetches anyway";
    system.refreshPackageList();
    EXPECT_EQ(names(system), QStringList({"Board 1.2,1.1", "Board_Docs 1.2"}));
    EXPECT_TRUE(system.oldestPackageListTime().isValid());
    settings.builtinValue("Environment/Internet/Check Packages")->setValue("Yes");
    EXPECT_TRUE(system.downloadsPackageLists(false));
    system.clearRepositories();
    system.addRepositories({repository("plain", offered) + "|local"});
    EXPECT_FALSE(system.downloadsPackageLists(true)) << "a local source is never downloaded";
}

TEST_F(PackageList, ASystemOfItsOwnRefreshesDailyAndWithoutSourcesReadsOnlyTheInstalled)
{
    QObject owner;
    auto *own = new PackageSystem(&owner);
    EXPECT_EQ(own->objectName(), "package-system");
    const QList<QTimer *> timers = own->findChildren<QTimer *>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers[0]->interval(), 86400000);
    EXPECT_TRUE(timers[0]->isActive());
    EXPECT_FALSE(timers[0]->isSingleShot());

    describeInstalled("<package name=\"Kit\" version=\"1.0\"/>");
    describeInstalled("<package name=\"Foreign\" halvane_versions=\"4:1.0-\"/>");
    offer(offered);
    ASSERT_NE(system.findPackage("Board"), nullptr);
    system.clearRepositories();
    system.refreshPackageList();
    EXPECT_EQ(names(system), QStringList({"Kit "})) << "another program's package is not installed here";
    EXPECT_FALSE(system.oldestPackageListTime().isValid());
    EXPECT_TRUE(system.loadInstalledPackageFile(packagesDir() + "/packages/Foreign_package.xml"))
        << "the file was read, though its package stays out";
    EXPECT_EQ(system.findPackage("Foreign"), nullptr);
    EXPECT_FALSE(system.loadInstalledPackageFile(packagesDir() + "/packages/None_package.xml"));
    system.removePackage(QStringLiteral("Unknown"));
    EXPECT_TRUE(installed("Kit"));
}
