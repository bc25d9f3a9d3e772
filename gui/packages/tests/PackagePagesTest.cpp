// The generated package pages, from a package source and an installed package made here: which
// addresses give which page, the documentation index and release notes they show, the status page
// that checks the installed files on disk, and package texts shown as text.
#include "PackageSystemFixture.h"

#include <base/core/FileFunctions.h>
#include <base/core/SystemMacros.h>
#include <gui/help/HistoryManager.h>
#include <gui/packages/PackageTargetRows.h>

#include <QSignalSpy>

namespace {

// The escaped tags in the title and description parse to literal text such as "Eval <b>Board", so
// a page must escape them again to show them. The history is out of order on purpose: by number
// the versions run 1.10, 1.9, 1.2, while a plain text sort would put 1.10 last. The group element
// stands after the first files and links, so only the entries below it belong to Samples.
const QByteArray board = R"(<package name="Board" title="Eval &lt;b&gt;Board" version="1.0" author="Tavisk Labs"
    description="A board &amp; its &lt;i&gt;pins&lt;/i&gt;" dependencies="Core" installation_directory="$(PackagesDir)/targets/Board">
  <file file_name="$(PackagesDir)/targets/Board/doc/guide.htm" title="Guide"/>
  <file file_name="/opt/notes.txt" title="Notes"/>
  <link url="https://example.org/board" title="Board Site"/>
  <files wildcard="inc/*" group="Headers"/>
  <documentation><section name="Supported Targets"><p>first of the name</p></section><section name="Supported Targets"><p>second</p></section><section name="Wiring"><p>Pin <b>1</b> <a href="$(BoardDocs)/pins.htm">pins</a> <a href="#top">top</a></p></section></documentation>
  <history>
    <version name="1.2"><description><p>Second</p></description></version>
    <version name="1.10"><description><p>Newest</p></description></version>
    <version name="1.9"><description><p>Third</p></description></version>
  </history>
  <group title="Samples"/>
  <file file_name="samples\blink.duz" title="Blink"/>
  <link url="https://example.org/samples" title="More Samples" group=""/>
</package>)";

// Board is offered as 1.0 and 1.2, so an installed 1.0 has an update. Core is offered but no test
// installs it, which keeps it a missing requirement of both Board and Chip. Chip replaces Board,
// which feeds the replacement tables of both status pages.
const QByteArray list = R"(<list>
  <pkgtool name="Board" title="Eval &lt;b&gt;Board"><vers><ver name="1.0" dependencies="Core"/><ver name="1.2" dependencies="Core"/></vers></pkgtool>
  <pkgtool name="Chip" title="Chip Support" replaces="Board"><vers><ver name="2.0" dependencies="Core"/></vers></pkgtool>
  <pkgtool name="Core" title="Core Library"><vers><ver name="3.1"/></vers></pkgtool>
</list>)";

class PackagePages : public PackageSystemFixture
{
protected:
    // Output of the latest page() call; each call overwrites both.
    QString title, body;

    // Both strings are emptied first, so text left from an earlier page can't satisfy a check on
    // the next one. A test that needs to see whether they are left untouched has to call
    // packagePage() itself.
    void page(const QString &address)
    {
        title.clear();
        body.clear();
        system.packagePage(QUrl(address), body, title);
    }

    // The archive is installed first and the list offered afterwards, so the pages see an
    // installed 1.0 next to an offered 1.2. The method returns void because ASSERT_TRUE needs
    // that; a failed assertion leaves only this helper, not the calling test.
    void installBoard()
    {
        QString name;
        ASSERT_TRUE(system.installPackageFile(packageFile("Board.duq", board,
                                                          {{"doc/guide.htm", "<html><head><title>Guide</title></head></html>"},
                                                           {"inc/board.h", "#define BOARD 1\n"},
                                                           {"src/start.c", "int start;\n"}}),
                                              name, false, false, true, true, nullptr));
        offer(list);
        system.selectVersions(false);
    }
    // The installation_directory of the Board description with $(PackagesDir) filled in.
    QString home() const { return packagesDir() + "/targets/Board"; }
};

} // namespace

TEST_F(PackagePages, WithNothingInstalledTheListStillLeadsToTheManagerAndAllPackages)
{
    offer(list);
    // The bare address, a trailing slash and an unknown first segment all fall back to the list of
    // installed packages.
    for (const char *address : {"dynamic://packages", "dynamic://packages/", "dynamic://packages/bogus/x"}) {
        page(address);
        EXPECT_EQ(title, "Installed Packages") << address;
        EXPECT_TRUE(body.startsWith("<p><br/>No packages are currently installed.</p>")) << address;
        EXPECT_TRUE(body.contains("<a href=\"sw://manage-packages\">Tools &gt; Packages &gt; Manage Packages</a>"));
        EXPECT_TRUE(body.endsWith("<p align=\"right\"><a href=\"dynamic://packages/all\">Show All Packages</a>&nbsp;</p>"));
    }
    // A remote source whose list never arrived is named on the all-packages page.
    page("dynamic://packages/all");
    // This is the baseline: the page ends with its table while no source has failed. Only after
    // the remote source is added does the sentence about the failed list follow the table.
    EXPECT_TRUE(body.endsWith("</table>")) << "every list was read";
    // The part after the bar marks the source as remote and isn't shown; the page names only the
    // address before it.
    system.addRepositories({"https://packages.example/pkgs|remote"});
    page("dynamic://packages/all");
    EXPECT_TRUE(body.endsWith("</table><p>The package list of https://packages.example/pkgs could not be fetched.</p>"))
        << body.toStdString();

    // The install link carries the package name, Chip, while the heading and the link text carry
    // its title.
    page("dynamic://packages/preinstall/Chip");
    EXPECT_EQ(title, "Chip Support");
    EXPECT_EQ(body, "<p>This package needs to be installed</p><p>Click <a href=\"sw://install-package/Chip\">Install "
                    "Chip Support</a> to download and install this package.</p>");
}

TEST_F(PackagePages, AddressesThatNameNoPackageLeaveTheTitleAndBodyAlone)
{
    installBoard();
    // In order: an unknown package, no package after docs, none after status, a segment too many
    // after a status address, and an empty name. A docs address is more lenient and ignores
    // segments after the section name.
    for (const char *address : {"dynamic://packages/docs/Nobody", "dynamic://packages/docs", "dynamic://packages/status",
                                "dynamic://packages/status/Board/extra", "dynamic://packages/preinstall/"}) {
        // Marker values show that nothing was written; page() would clear them and hide the
        // difference between untouched and emptied.
        title = "kept";
        body = "kept";
        system.packagePage(QUrl(address), body, title);
        EXPECT_EQ(title, "kept") << address;
        EXPECT_EQ(body, "kept") << address;
    }
}

TEST_F(PackagePages, TheListsShowEachPackageWithItsVersionsAndStatus)
{
    installBoard();
    page("dynamic://packages");
    EXPECT_EQ(title, "Installed Packages");
    EXPECT_TRUE(body.startsWith("<p>The following support packages have been installed.  Click on the links"));
    EXPECT_TRUE(body.contains("<tr bgcolor=\"#cccccc\"><td><h3>Package</h3></td><td><h3>Version</h3></td><td><h3>Status</h3></td></tr>"));
    // The link uses the name and the text the title, escaped again. The installed 1.0 is lower
    // than the offered 1.2, so the status cell becomes an update link.
    EXPECT_TRUE(body.contains("<tr><td><p><a href=\"dynamic://packages/docs/Board\">Eval &lt;b&gt;Board</a></p></td>"
                              "<td><p>1.0</p></td><td><p><a href=\"sw://update-package/Board\">Update Available</a></p></td></tr>\n"))
        << body.toStdString();
    EXPECT_FALSE(body.contains("Chip Support")) << "only installed packages";

    page("dynamic://packages/all");
    EXPECT_EQ(title, "All Packages");
    // Names and titles sort differently here: by title, "Eval..." would come last, but Board comes
    // first by name. A missing row gives -1 from indexOf, which breaks the chain of comparisons,
    // so the check also proves that all three rows exist.
    const int boardRow = body.indexOf("docs/Board"), chipRow = body.indexOf("docs/Chip"), coreRow = body.indexOf("docs/Core");
    EXPECT_TRUE(boardRow > 0 && boardRow < chipRow && chipRow < coreRow) << "in name order";
    // The empty cell is the installed version, followed by the offered 2.0.
    EXPECT_TRUE(body.contains("Chip Support</a></p></td><td><p></p></td><td><p>2.0</p></td><td><p>Not Installed</p></td></tr>"));
    EXPECT_TRUE(body.endsWith("</table>"));
}

TEST_F(PackagePages, TheDocumentationPageGroupsTheIndexAndWarnsOfMissingPackages)
{
    // The spy is attached before the installation so that announcements made during it are counted
    // too.
    QSignalSpy documented(&system, &PackageSystem::documentedFileInstalled);
    SystemMacros macros;
    macros.setValue("BoardDocs", "/opt/board");
    // The macros are set only around installBoard(). The Wiring page shown later still has
    // /opt/board in its link, so the expansion is done by then and the page works from the stored
    // result. Resetting the pointer also keeps the system, which outlives this test body, from
    // holding the address of a local object.
    system.setSystemMacros(&macros);
    installBoard();
    system.setSystemMacros(nullptr);
    page("dynamic://packages/docs/Board");
    EXPECT_EQ(title, "Eval <b>Board");
    // The requirement is written as Core in the description, but the warning shows the title from
    // the offered list.
    EXPECT_TRUE(body.startsWith("<p><font color=\"#ff0000\"><b>Warning:</b></font> The following required packages have "
                                "not been installed:<ul><li>Core Library</li></ul></p>"))
        << body.toStdString();
    EXPECT_TRUE(body.contains("<p>A board &amp; its &lt;i&gt;pins&lt;/i&gt;</p>")) << "package texts are shown as text";
    QStringList headings;
    // Skips the four characters of the opening tag and takes the text up to the closing one. For
    // "<h3>Links</h3>" at 0 the closing tag is at 9, so the length is 9 - 0 - 4 = 5.
    for (int at = body.indexOf("<h3>"); at >= 0; at = body.indexOf("<h3>", at + 1))
        headings << body.mid(at + 4, body.indexOf("</h3>", at) - at - 4);
    // Groups come in alphabetical order, except that Other Files, where entries without a better
    // group end up, stays last.
    EXPECT_EQ(headings, (QStringList{"Headers", "Links", "Package Documentation", "Samples", "Other Files"}));
    EXPECT_TRUE(body.contains("<a href=\"file://" + packagesDir() + "/targets/Board/inc/board.h\">board.h</a>"));
    // The backslash of the description turns into a slash in the link.
    EXPECT_TRUE(body.contains("<a href=\"file://samples/blink.duz\">Blink</a>")) << "a group's title holds for the siblings after it";
    EXPECT_TRUE(system.findPackage("Board")->documentationGroups.value("Samples").contains("https://example.org/samples"))
        << "a link with an empty group joins the current group";
    EXPECT_TRUE(body.contains("<a href=\"dynamic://packages/docs/Board/history\">Release Notes</a>"));
    EXPECT_TRUE(body.contains("<a href=\"dynamic://packages/docs/Board/Wiring\">Wiring</a>"));
    EXPECT_TRUE(body.contains("<a href=\"file:///opt/notes.txt\">Notes</a>")) << "under Other Files";
    EXPECT_TRUE(body.endsWith("<p align=\"right\"><a href=\"dynamic://packages/status/Board\">Show Package Status</a>&nbsp;</p>"));
    EXPECT_FALSE(documented.isEmpty());

    page("dynamic://packages/docs/Board/history");
    EXPECT_EQ(title, "Eval <b>Board - Release Notes");
    // The "<" after 1.2 makes the match end with the version number. The order is numeric by part:
    // 10 is above 9, and 9 above 2.
    const int newest = body.indexOf("1.10"), third = body.indexOf("1.9"), second = body.indexOf("1.2<");
    EXPECT_TRUE(newest > 0 && newest < third && third < second) << body.toStdString();
    EXPECT_TRUE(body.contains("<tr><td></td><td><p>Newest</p></td></tr>"));

    // The segment after the section name has no effect.
    page("dynamic://packages/docs/Board/Wiring/ignored");
    EXPECT_EQ(title, "Eval <b>Board - Wiring");
    EXPECT_TRUE(body.contains("<p>Pin <b>1</b>")) << body.toStdString();
    EXPECT_TRUE(body.contains("<a href=\"/opt/board/pins.htm\">pins</a>")) << "link targets have their macros expanded";
    // A link with only a fragment passes through unchanged.
    EXPECT_TRUE(body.contains("<a href=\"#top\">top</a>"));
    page("dynamic://packages/docs/Board/Supported%20Targets");
    EXPECT_EQ(title, "Eval <b>Board - Supported Targets") << "the address is decoded";
    EXPECT_TRUE(body.contains("first of the name") && !body.contains("second")) << "the first page of the name";
    // Unlike an unknown package, an unknown section of a known package still sets the title and
    // leaves the body empty.
    page("dynamic://packages/docs/Board/Missing");
    EXPECT_EQ(title, "Eval <b>Board - Missing");
    EXPECT_TRUE(body.isEmpty());
}

TEST_F(PackagePages, TheStatusPageChecksTheInstalledFilesOnDisk)
{
    installBoard();
    // The changes come after the installation, so the recorded checksums describe the old
    // contents. One file is edited, one removed and one left alone, which gives each of the three
    // states a row.
    QFile edited(home() + "/src/start.c");
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("int start = 2;\n");
    // Closing writes the buffered text to disk before the checksum is taken and the page reads the
    // file.
    edited.close();
    ASSERT_TRUE(QFile::remove(home() + "/inc/board.h"));
    uint32_t crc = 0;
    // Taken from the edited file, because the page must show the checksum of what is on disk now,
    // not the recorded one.
    ASSERT_TRUE(QTx::fileCrc32(home() + "/src/start.c", crc));

    page("dynamic://packages/status/Board");
    EXPECT_EQ(title, "Eval <b>Board - Status");
    const QString red = "<font color=\"#ff0000\">%1</font>";
    // A changed or removed file is enough to mark the whole version as modified.
    EXPECT_TRUE(body.contains("<td><p><b>Installed Version</b></p></td><td>1.0 " + red.arg("(modified)") + "</td>"));
    // The list also offers 1.2, but this row follows the selection, not the highest number.
    EXPECT_TRUE(body.contains("<td><p><b>Latest Version</b></p></td><td>1.0</td>")) << "the selected version";
    EXPECT_TRUE(body.contains("<td><p><b>Author</b></p></td><td>Tavisk Labs</td>"));
    EXPECT_TRUE(body.contains("<td><p><b>Installation Directory</b></p></td><td>" + home() + "</td>")) << "as stored";
    EXPECT_TRUE(body.contains("<td colspan=\"3\"><h3>Installed Files</h3>"));
    EXPECT_TRUE(body.contains("<a href=\"" + home() + "/doc/guide.htm\">doc/guide.htm</a></p></td><td>OK</td><td>0x"));
    // A file that is gone has no checksum, so its last cell stays empty.
    EXPECT_TRUE(body.contains("inc/board.h</a></p></td><td>" + red.arg("Removed") + "</td><td></td></tr>"));
    // Eight digits, padded with zeros and in capitals: 0xab12 would read 0x0000AB12. Only the
    // digits pass through toUpper(), so the x stays small.
    EXPECT_TRUE(body.contains("src/start.c</a></p></td><td>" + red.arg("Modified") + "</td><td>0x"
                              + QString("%1").arg(crc, 8, 16, QChar('0')).toUpper() + "</td></tr>"));
    EXPECT_FALSE(body.contains("_package.xml")) << "the description is never listed";
    // A missing requirement is red here because Board itself is installed; the page of Chip, which
    // isn't, shows the same state without colour.
    EXPECT_TRUE(body.contains("<td colspan=\"2\"><h3>Required Packages</h3></td></tr>\n<tr><td><p><a "
                              "href=\"dynamic://packages/docs/Core\">Core Library</a></p></td><td>"
                              + red.arg("Not Installed") + "</td></tr>"));
    EXPECT_TRUE(body.contains("<h3>Replaced By Packages</h3></td></tr>\n<tr><td><p><a href=\"dynamic://packages/docs/Chip\">"
                              "Chip Support 2.0</a></p></td></tr>\n</table>"))
        << body.toStdString();

    // A package that is not installed has no files, no installed version and plain missing packages.
    page("dynamic://packages/status/Chip");
    EXPECT_FALSE(body.contains("Installed Files"));
    EXPECT_FALSE(body.contains("Installed Version"));
    EXPECT_TRUE(body.contains("Core Library</a></p></td><td>Not Installed</td>"));
    // The list gives Chip no directory, so the default appears with its macro unexpanded.
    EXPECT_TRUE(body.contains("<td><p><b>Installation Directory</b></p></td><td>$(PackagesDir)</td>"));
    EXPECT_TRUE(body.contains("<h3>Replaces Packages</h3>"));
    // Board and Chip both depend on Core, which makes them its associated packages.
    page("dynamic://packages/status/Core");
    EXPECT_TRUE(body.contains("<h3>Associated Packages</h3>")) << "the packages that need it";
}

// The index straight from a description: version ranges, groups by suffix, the files rows and
// what is announced, link targets and trademarks.
TEST_F(PackagePages, TheIndexFollowsTheDescriptionsMarkup)
{
    QDomDocument document;
    // Each entry covers one rule: version ranges open at one end, a suffix in capitals, a
    // bracketed group, an external viewer, and wildcards with and without a group. An attribute
    // may count just by being there, as the empty external-viewer does.
    ASSERT_TRUE(document.setContent(QByteArray(R"xml(<package name="Kit">
  <file file_name="old.pdf" title="Old" halvane_versions="-4.9"/>
  <file file_name="new.pdf" title="New" halvane_versions="5.0-"/>
  <file file_name="demo\Demo.DUZ" title="Demo"/>
  <file file_name="GUIDE.HTM" title="Guide"/>
  <file file_name="hidden.txt" title="Hidden" group="(Internal)"/>
  <file file_name="tool.exe" title="Tool" external-viewer="" dependencies="Core;Lib"/>
  <files wildcard="*.h"/>
  <files wildcard="*_package.xml" group="Descriptions"/>
  <files wildcard="doc/*" group="Pages"/>
  <trademark>Kit is a mark of Tavisk Labs</trademark>
</package>)xml")));
    const QString folder = path("kit");
    QDir().mkpath(folder);
    // The HTML files differ in where their title stands, and one doesn't parse. No file is made
    // for gone.h, which the package lists below.
    for (const auto &[name, content] : {std::pair<const char *, const char *>{"kit.h", ""},
                                        {"Kit_package.xml", ""},
                                        {"doc/a.htm", "<page><title>Page A</title></page>"},
                                        {"doc/b.html", "<html><title>Page &amp; B</title><head><title>Head</title></head></html>"},
                                        {"doc/c.htm", "<p>not closed"},
                                        {"doc/d.htm", "<html><head><title>Head</title></head><body><title>Deep</title></body></html>"}}) {
        // QFile::open doesn't create folders, so doc has to exist first.
        QDir().mkpath(QFileInfo(folder + "/" + name).path());
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PackageSystemPackageInfo kit;
    kit.name = "Kit";
    kit.installationDirectory = folder;
    // The order matters to the last check: gone.h stands after kit.h here but is announced before
    // it.
    kit.files = {{"kit.h", 0}, {"Kit_package.xml", 0}, {"gone.h", 0}, {"doc/a.htm", 0}, {"doc/b.html", 0}, {"doc/c.htm", 0}, {"doc/d.htm", 0}};
    QStringList announced, pageTitles;
    // The lambda holds references to locals of this test, so it is disconnected once the index is
    // built, well before they go out of scope. The group filter keeps only the titles of the HTML
    // pages.
    const QMetaObject::Connection heard = QObject::connect(
        &system, &PackageSystem::documentedFileInstalled,
        [&](PackageSystemPackageInfo *package, const QString &file, const QString &title, const QString &group) {
            EXPECT_EQ(package, &kit);
            announced << file + "|" + group;
            if (group == "Pages")
                pageTitles << title;
        });
    kit.buildDocumentationIndex(document.documentElement());
    QObject::disconnect(heard);

    const auto &groups = kit.documentationGroups;
    EXPECT_FALSE(groups.value("ZZ").contains("Old")) << "a range that leaves out the running IDE";
    EXPECT_TRUE(groups.value("ZZ").contains("<a href=\"file://new.pdf\">New</a>"));
    // The backslash becomes a slash, and the suffix is recognised in capitals, unlike the HTML one
    // below.
    EXPECT_TRUE(groups.value("Solution Files").contains("<a href=\"file://demo/Demo.DUZ\">Demo</a>"));
    EXPECT_TRUE(groups.value("ZZ").contains("GUIDE.HTM")) << "the HTML suffix test keeps its case";
    // A group name in brackets keeps the file out of the index, and it isn't announced either.
    EXPECT_FALSE(groups.contains("(Internal)"));
    // The external-viewer attribute switches the link to the external-file form, with the
    // dependencies passed on as a query.
    EXPECT_TRUE(groups.value("ZZ").contains("<a href=\"external-file:tool.exe?package_dependencies=Core;Lib\">Tool</a>"));
    EXPECT_EQ(groups.value(""), "<tr><td><p><a href=\"file://" + folder + "/kit.h\">kit.h</a></p></td></tr>")
        << "files without a group, only those on disk";
    EXPECT_FALSE(groups.contains("Descriptions")) << "a description is never listed";
    // In b.html the title directly under the root wins over the one in head. In d.htm the titles
    // sit only deeper, in head and body, so the file name is used, as it is for c.htm, which can't
    // be parsed.
    EXPECT_EQ(groups.value("Pages"), "<tr><td><p><a href=\"file://" + folder + "/doc/a.htm\">Page A</a></p></td></tr>"
                                     "<tr><td><p><a href=\"file://" + folder + "/doc/b.html\">Page &amp; B</a></p></td></tr>"
                                     "<tr><td><p><a href=\"file://" + folder + "/doc/c.htm\">c.htm</a></p></td></tr>"
                                     "<tr><td><p><a href=\"file://" + folder + "/doc/d.htm\">d.htm</a></p></td></tr>")
        << "the title child of an HTML file's document element, else its name";
    // Listeners get the plain title with "&"; only the HTML rows carry "&amp;".
    EXPECT_EQ(pageTitles, (QStringList{"Page A", "Page & B", "c.htm", "d.htm"}));
    EXPECT_EQ(kit.trademarks, QStringList{"Kit is a mark of Tavisk Labs"});

    EXPECT_EQ(announced, (QStringList{"file://new.pdf|ZZ", "file://demo/Demo.DUZ|Solution Files", "file://GUIDE.HTM|ZZ",
                                      "external-file:tool.exe?package_dependencies=Core;Lib|ZZ",
                                      folder + "/gone.h|", folder + "/kit.h|",
                                      folder + "/Kit_package.xml|Descriptions", folder + "/doc/a.htm|Pages",
                                      folder + "/doc/b.html|Pages", folder + "/doc/c.htm|Pages", folder + "/doc/d.htm|Pages"}));
}

// The IDE-wide search finds packages by their texts and leads to their documentation pages.
TEST_F(PackagePages, TheSearchGivesOneHitPerMatchingPackage)
{
    offer(list);
    HistoryManager results(QString(), 1);
    // The lower-case word finds "Chip Support", so the search ignores case. The second search must
    // add nothing.
    system.search("support", &results);
    system.search("nothing like it", &results);
    ASSERT_EQ(results.count(), 1);
    const Bookmark hit = results.entries().value(0);
    EXPECT_EQ(hit.url(), "dynamic://packages/docs/Chip");
    EXPECT_EQ(hit.title(), "Chip Support");
    EXPECT_EQ(hit.kind(), 1);
    EXPECT_EQ(hit.channel(), "Packages");
    EXPECT_EQ(hit.line(), -1);
    // A different search word leads to the same documentation page, so the count stays at one.
    system.search("Chip", &results);
    EXPECT_EQ(results.count(), 1) << "found again, one place";
}

TEST(PackageTargetRows, CategoriesHeadTheirRunsOfNames)
{
    QDomDocument document;
    // The second category holds a cpu without a name, and the note element is neither a cpu nor a
    // category.
    ASSERT_TRUE(document.setContent(QByteArray("<t><category name=\"Cortex-M\"><cpu name=\"M3\" alt_name=\"CM3\"/>"
                                               "<cpu name=\"M4\"/></category><category name=\"A&amp;B\"><cpu/></category>"
                                               "<note/></t>")));
    QString html;
    QStringList texts;
    // Takes the first child and walks on through its siblings.
    appendCpuTargetRows(document.documentElement().firstChild(), html, texts);
    // Names are joined by commas and closed with a full stop. The nameless cpu adds nothing, so
    // its run is only the full stop, and the note leaves no trace.
    EXPECT_EQ(html, "<tr bgcolor=\"#dedede\"><td><h4>Cortex-M</h4></td></tr><tr><td><p>M3, M4.</p></td></tr>"
                    "<tr bgcolor=\"#dedede\"><td><h4>A&amp;B</h4></td></tr><tr><td><p>.</p></td></tr>");
    // The texts are in lower case, with the alternative name right after its own name. Category
    // names aren't among them.
    EXPECT_EQ(texts, (QStringList{"m3", "cm3", "m4"}));

    ASSERT_TRUE(document.setContent(QByteArray("<t><dev name=\"X1\" alt=\"Y\"/><grp name=\"G\"><dev name=\"Z\"/></grp></t>")));
    // The row functions append to both outputs, so the results of the first half must go first.
    html.clear();
    texts.clear();
    appendDeviceTargetRows(document.documentElement().firstChild(), html, texts);
    // The heading of a group ends the run before it: X1 gets its own row, then G heads the row of
    // Z. The alternative name Y isn't shown and appears only in the texts.
    EXPECT_EQ(html, "<tr><td><p>X1.</p></td></tr><tr bgcolor=\"#dedede\"><td><h4>G</h4></td></tr><tr><td><p>Z.</p></td></tr>");
    EXPECT_EQ(texts, (QStringList{"x1", "y", "z"}));
}
