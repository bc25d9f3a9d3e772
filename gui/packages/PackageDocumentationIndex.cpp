// What an installed package's description tells of its documentation: link rows per group, the
// named pages and the release notes, ready-made as HTML for the package pages; every documented
// file is announced through the package system.
#include "PackageSystem.h"
#include "PackageTargetRows.h"
#include "VersionRange.h"

#include <base/core/HException.h>
#include <base/core/ProductInformation.h>
#include <base/core/TextTransforms.h>
#include <base/xml/PreprocessedDomLoading.h>
#include <base/xml/XmlObject.h>
#include <gui/help/HistoryManager.h>
#include "PackageDocumentation.h"

#include <QDomElement>
#include <QFileInfo>
#include <QRegExp>
#include <QTextStream>

#include <algorithm>

namespace {

const char rowTemplate[] = "<tr><td><p><a href=\"%1\">%2</a></p></td></tr>";
const char documentationGroup[] = "Package Documentation";

// Escapes the target but not the text, which has to be HTML already. Both go into a single arg
// call, so a "%2" inside the target is not mistaken for the second placeholder.
QString linkRow(const QString &target, const QString &text)
{
    return QString::fromLatin1(rowTemplate).arg(target.toHtmlEscaped(), text);
}

// Opens a table and writes its heading row; the caller adds the rows and the closing tag. The
// heading goes in as HTML, unescaped.
QString oneHeadingTable(const QString &heading, int columns)
{
    return QStringLiteral("<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\">")
           + (columns > 1 ? QStringLiteral("<td colspan=\"%1\">").arg(columns) : QStringLiteral("<td>"))
           + QStringLiteral("<h3>") + heading + QStringLiteral("</h3></td></tr>\n");
}

// The children of an element as XML text, for sections and release notes written in HTML.
QString childrenText(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    // An indent of -1 adds no white space, which could otherwise show up in the running text of
    // the HTML.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        child.save(stream, -1);
    return text;
}

// An empty range sets no limit, so an element without the attribute is allowed.
bool runningVersionAllows(const QString &range)
{
    if (range.isEmpty())
        return true;
    // Built once, on the first call that has a range to check, since the running program's version
    // does not change.
    static const VersionNumber running = [] {
        VersionNumber version;
        version.set(majorVersion(), minorVersion(), revisionNumber(), QString(), -1);
        return version;
    }();
    return VersionRange::parse(range).contains(running);
}

// Chooses the group of a file that names none and stands in none: "demo.duz" goes to "Solution
// Files", "guide.html" to "Package Documentation" and "notes.txt" to "ZZ". In a map sorted by key,
// "ZZ" comes after the other groups named in this code.
QString groupBySuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Solution Files");
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return QString::fromLatin1(documentationGroup);
    return QStringLiteral("ZZ");
}

// The title of an HTML file's document element (a head's title does not count); the empty text for
// a file that does not read as XML, which then keeps its name in the index.
QString htmlTitle(const QString &path)
{
    try {
        return XmlObject::elementTitle(readPreprocessedXmlFile(path, 0).documentElement());
    } catch (const HException &) {
        return QString();
    }
}

// Walks a description's elements and writes what it finds into containers owned by the caller,
// which it holds by reference and must not outlive. It is built with a braced list, so the order
// of these members is the order of the values given there.
struct IndexWalk {
    PackageSystemPackageInfo *package;
    PackageSystem &system;
    QMap<QString, QString> &groups;
    QList<QPair<QString, QString>> &pages;
    QStringList &keywords;

    void emitDocumented(const QString &target, const QString &title, const QString &group)
    {
        emit system.documentedFileInstalled(package, target, title, group);
    }

    void add(const QString &group, const QString &target, const QString &text)
    {
        // The first row of a group creates its entry; later rows are appended, so they keep the
        // order in which they were added.
        groups[group] += linkRow(target, text);
    }

    void file(const QDomElement &element, const QString &current)
    {
        // A file outside the running version gets neither a row nor an announcement.
        if (!runningVersionAllows(element.attribute(QStringLiteral("halvane_versions"))))
            return;
        QString path = element.attribute(QStringLiteral("file_name"));
        // Backslashes are turned before the macros are expanded, so only the description's own
        // text is changed, not what a macro brings in.
        path = system.expandMacros(path.replace(QLatin1Char('\\'), QLatin1Char('/')));
        QString group = element.attribute(QStringLiteral("group"));
        // The file's own group comes first, then the one in force around it, then one chosen by
        // its suffix.
        if (group.isEmpty())
            group = current.isEmpty() ? groupBySuffix(path) : current;
        // Tested after the group is settled, so a file that inherits "(Internal)" from around it
        // is left out as well.
        if (group == QLatin1String("(Internal)"))
            return;
        QString target = prefix(element) + path;
        const QString dependencies = element.attribute(QStringLiteral("dependencies"));
        if (!dependencies.isEmpty())
            target += QStringLiteral("?package_dependencies=") + dependencies;
        const QString title = element.attribute(QStringLiteral("title"));
        // The row needs the title as HTML, while the signal below carries it unescaped.
        add(group, target, title.toHtmlEscaped());
        emitDocumented(target, title, group);
    }

    // Adds a row for a link whose address is used as it stands, without macro expansion. Unlike
    // the files, links are not announced through the package system.
    void link(const QDomElement &element, const QString &current)
    {
        QString group = element.attribute(QStringLiteral("group"));
        if (group.isEmpty())
            group = current.isEmpty() ? QStringLiteral("Links") : current;
        add(group, element.attribute(QStringLiteral("url")), element.attribute(QStringLiteral("title")).toHtmlEscaped());
    }

    // Lists the package's installed files that match a wildcard. The group comes from this element
    // alone; one in force around it is not consulted.
    void files(const QDomElement &element)
    {
        QString wildcard = element.attribute(QStringLiteral("wildcard"));
        // The whole key, a path relative to the installation folder, has to match. In this syntax
        // "*" also matches "/", so "*.html" takes in "doc/api/index.html".
        const QRegExp pattern(wildcard.isEmpty() ? QStringLiteral("*") : wildcard, Qt::CaseSensitive,
                              QRegExp::Wildcard);
        const QString group = element.attribute(QStringLiteral("group"));
        const QString folder = system.installationDirectory(package);
        for (auto entry = package->files.cbegin(); entry != package->files.cend(); ++entry) {
            if (!pattern.exactMatch(entry.key()))
                continue;
            const QString path = folder + QLatin1Char('/') + entry.key();
            // The part after the last "/" is the text, "guide.html" for "doc/guide.html", unless
            // an HTML file has a title to replace it.
            QString text = entry.key().section(QLatin1Char('/'), -1);
            if (path.endsWith(QLatin1String(".htm")) || path.endsWith(QLatin1String(".html"))) {
                const QString title = htmlTitle(path);
                if (!title.isEmpty())
                    text = title;
            }
            // A row is added only for a file that is on disk and is not a package description; the
            // announcement that follows does not depend on this test.
            if (!path.endsWith(QLatin1String("_package.xml")) && QFileInfo::exists(path))
                add(group, prefix(element) + path, QTx::escapeXML(text));
            emitDocumented(path, text, group);
        }
    }

    static QString prefix(const QDomElement &element)
    {
        return element.hasAttribute(QStringLiteral("external-viewer")) ? QStringLiteral("external-file:")
                                                                         : QStringLiteral("file://");
    }

    // Handles a run of siblings and, for most tags, their descendants. A "group" element changes
    // `current` for its own children and for the siblings after it: in a group titled "A" followed
    // by a "file" without a group, the file falls under "A".
    void walk(QDomNode node, QString &current)
    {
        for (; !node.isNull(); node = node.nextSibling()) {
            const QDomElement element = node.toElement();
            if (element.isNull())
                continue;
            const QString tag = element.tagName();
            if (tag == QLatin1String("documentation")) {
                // Sections become whole pages here; skipping the descent keeps their HTML from
                // being read as index elements.
                packageDocumentationSections(element.firstChild(), pages);
                continue;
            }
            if (tag == QLatin1String("history")) {
                // Only a link to the release notes is made here; their text is built separately by
                // buildReleaseNotes.
                const QString target = QStringLiteral("dynamic://packages/docs/") + package->name + QStringLiteral("/history");
                add(QString::fromLatin1(documentationGroup), target, QStringLiteral("Release Notes"));
                emitDocumented(target, QStringLiteral("Release Notes"), QString::fromLatin1(documentationGroup));
                continue;
            }
            if (tag == QLatin1String("targets")) {
                QString rows;
                appendCpuTargetRows(element.firstChild(), rows, keywords);
                pages.append({QStringLiteral("Supported Targets"),
                                                    oneHeadingTable(QStringLiteral("Supported Targets"), 2) + rows
                                                        + QStringLiteral("</table>")});
                continue;
            }
            if (tag == QLatin1String("file"))
                file(element, current);
            else if (tag == QLatin1String("link"))
                link(element, current);
            else if (tag == QLatin1String("files"))
                files(element);
            else if (tag == QLatin1String("group"))
                current = element.attribute(QStringLiteral("title"));
            else if (tag == QLatin1String("trademark"))
                package->trademarks.append(element.firstChild().toCharacterData().data());
            // The children work on a copy, so a group opened among them ends with them and does
            // not change the group of the siblings that follow.
            QString inner = current;
            walk(element.firstChild(), inner);
        }
    }
};

} // namespace

// On return `current` holds the title of the last "group" among the top-level siblings, or its
// earlier value if there was none.
void collectDocumentationEntries(const QDomNode &first, QMap<QString, QString> &groups, QString &current,
                                 QList<QPair<QString, QString>> &pages, QStringList &keywords,
                                 PackageSystemPackageInfo *package)
{
    IndexWalk{package, PackageSystem::instance(), groups, pages, keywords}.walk(first, current);
}

void PackageSystemPackageInfo::buildDocumentationIndex(const QDomNode &element)
{
    // The walk only appends, so without clearing these a second build would repeat the rows, pages
    // and trademarks.
    documentationGroups.clear();
    documentationPages.clear();
    trademarks.clear();
    QString current;
    collectDocumentationEntries(element.firstChild(), documentationGroups, current, documentationPages, keywords,
                                this);
    // The pages are known only after the walk, so their links are added in a second step and come
    // after the rows the walk put in the same group.
    IndexWalk index{this, PackageSystem::instance(), documentationGroups, documentationPages, keywords};
    for (const auto &page : documentationPages) {
        const QString target = QStringLiteral("dynamic://packages/docs/%1/%2").arg(name, page.first);
        index.add(QString::fromLatin1(documentationGroup), target, page.first.toHtmlEscaped());
        index.emitDocumented(target, page.first, QString::fromLatin1(documentationGroup));
    }
}

void PackageSystemPackageInfo::readReleaseNotes(const QDomNode &element)
{
    // Takes the first "history" at any depth below the element. Without one, `releaseNotes` keeps
    // what it held.
    const QDomElement history = element.toElement().elementsByTagName(QStringLiteral("history")).item(0).toElement();
    if (!history.isNull())
        buildReleaseNotes(history.firstChild(), releaseNotes);
}

// Gathers a block of HTML rows for each version, sorts the blocks, then joins them into one table
// that replaces the content of `out`. With no versions the table holds just its heading.
void PackageSystemPackageInfo::buildReleaseNotes(const QDomNode &first, QString &out)
{
    struct Section {
        VersionNumber version;
        QString html;
    };
    QList<Section> sections;
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        const QDomElement version = node.toElement();
        // Text and comment nodes convert to a null element with an empty tag name, so they are
        // skipped here too.
        if (version.tagName() != QLatin1String("version"))
            continue;
        const QString text = version.attribute(QStringLiteral("name"));
        // The version name is parsed for sorting and escaped for display, so the heading shows it
        // as the description spells it.
        Section section{VersionNumber::parse(text), QStringLiteral("<tr bgcolor=\"#dedede\"><td><h4>")
                                                        + text.toHtmlEscaped() + QStringLiteral("</h4></td><td></td></tr>\n")};
        // A version may have several descriptions; each gets a row of its own, indented by an
        // empty first cell.
        for (QDomElement description = version.firstChildElement(QStringLiteral("description")); !description.isNull();
             description = description.nextSiblingElement(QStringLiteral("description")))
            section.html += QStringLiteral("<tr><td></td><td>") + childrenText(description) + QStringLiteral("</td></tr>\n");
        sections.append(section);
    }
    // Sorts in descending order of version. Being stable, it leaves entries that compare equal in
    // the order of the description.
    std::stable_sort(sections.begin(), sections.end(), [](const Section &a, const Section &b) {
        return VersionNumber::compare(a.version, b.version) > 0;
    });
    out = oneHeadingTable(QStringLiteral("Release Notes"), 2);
    for (const Section &section : sections)
        out += section.html;
    out += QStringLiteral("</table>");
}

// Adds one bookmark for each matching package, leading to its documentation page. `results` is
// used without a check, so it must not be null once a package matches.
void PackageSystem::search(const QString &text, HistoryManager *results)
{
    for (PackageSystemPackageInfo *package : packages())
        if (package->matches(text))
            results->addBookmark(Bookmark(QStringLiteral("dynamic://packages/docs/") + package->name, -1, -1,
                                          package->title, 1, 0, 0, QStringLiteral("Packages"), 0));
}
