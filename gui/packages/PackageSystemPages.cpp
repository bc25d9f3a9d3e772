// The generated "dynamic://packages" pages: installed and all packages, each package's
// documentation, release notes and named pages, its status with a check of its installed files,
// and the invitation to install it. Every text taken from package data is escaped.
#include "PackageSystem.h"

#include <base/core/FileFunctions.h>

#include <QFileInfo>

namespace {

// Matched against the end of the path in statusPage, which leaves such files out of the list and
// of the modified check.
const char descriptionSuffix[] = "_package.xml";

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A table with its heading row; one heading spans `columns` columns, several get one each.
QString tableHead(const QStringList &headings, int columns)
{
    // The table is left open: each caller appends its rows and then the closing tag. Headings are
    // inserted as HTML, so text from package data must be escaped beforehand.
    QString html = QStringLiteral("<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\">");
    for (const QString &heading : headings)
        html += (headings.size() == 1 && columns > 1 ? QStringLiteral("<td colspan=\"%1\">").arg(columns)
                                                     : QStringLiteral("<td>"))
                + QStringLiteral("<h3>") + heading + QStringLiteral("</h3></td>");
    return html + QStringLiteral("</tr>\n");
}

QString linkCell(const QString &target, const QString &text)
{
    // The target is escaped here but the text is taken as finished HTML. Callers therefore pass a
    // raw target and an escaped text; escaping the target twice would turn "&" into "&amp;amp;"
    // and break the link.
    return QStringLiteral("<td><p><a href=\"") + escaped(target) + QStringLiteral("\">") + text
           + QStringLiteral("</a></p></td>");
}

QString valueCell(const QString &html)
{
    return QStringLiteral("<td><p>") + html + QStringLiteral("</p></td>");
}

QString plainCell(const QString &html)
{
    return QStringLiteral("<td>") + html + QStringLiteral("</td>");
}

QString row(const QString &cells)
{
    return QStringLiteral("<tr>") + cells + QStringLiteral("</tr>\n");
}

QString red(const QString &html)
{
    return QStringLiteral("<font color=\"#ff0000\">") + html + QStringLiteral("</font>");
}

QString docsTarget(const PackageSystemPackageInfo *package)
{
    // Returned unescaped, because linkCell does the escaping.
    return QStringLiteral("dynamic://packages/docs/") + package->name;
}

QString rightLink(const QString &target, const QString &text)
{
    // Unlike linkCell this escapes neither argument, so a package name in the target has to be
    // escaped by the caller.
    return QStringLiteral("<p align=\"right\"><a href=\"") + target + QStringLiteral("\">") + text
           + QStringLiteral("</a>&nbsp;</p>");
}

QString groupDisplayName(const QString &key)
{
    // Groups are shown in the key order of their map, where "ZZ" sorts behind names starting with
    // A to Y. Only the displayed heading is replaced; the key stays as it is.
    return key == QLatin1String("ZZ") ? QStringLiteral("Other Files") : escaped(key);
}

// Packages with their current state: "Installed", or "Not Installed" in red where `missingIsError`.
QString dependencyTable(const QString &heading, const QList<PackageSystemPackageInfo *> &packages,
                        bool missingIsError)
{
    // An empty list gives an empty text instead of a bare heading, so callers can append the
    // result without a test.
    if (packages.isEmpty())
        return QString();
    QString html = tableHead({heading}, 2);
    for (const PackageSystemPackageInfo *other : packages) {
        const QString state = other->isInstalled()  ? QStringLiteral("Installed")
                              : missingIsError      ? red(QStringLiteral("Not Installed"))
                                                    : QStringLiteral("Not Installed");
        html += row(linkCell(docsTarget(other), escaped(other->title)) + plainCell(state));
    }
    return html + QStringLiteral("</table>");
}

} // namespace

void PackageSystem::packagePage(const QUrl &url, QString &body, QString &title)
{
    const QStringList parts = url.path().mid(1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // value() gives an empty text for a missing part, so the bare address has an empty kind and
    // ends in the last branch with the installed packages, as does an unknown kind.
    const QString kind = parts.value(0);
    const bool named = kind == QLatin1String("docs") || kind == QLatin1String("status")
                       || kind == QLatin1String("preinstall");
    PackageSystemPackageInfo *package = named ? findPackage(parts.value(1)) : nullptr;
    // Leaves body and title as they were passed in. It also guarantees the branches for "docs",
    // "status" and "preinstall" a package that is not null.
    if (named && !package)
        return;
    const QList<PackageSystemPackageInfo *> all = packages();

    if (kind == QLatin1String("all")) {
        title = QStringLiteral("All Packages");
        body += tableHead({QStringLiteral("Package"), QStringLiteral("Installed Version"),
                           QStringLiteral("Latest Version"), QStringLiteral("Status")},
                          4);
        // Names and versions are escaped here, but statusHtml() is not: it already is HTML and may
        // hold the update link, which escaping would show as text.
        for (const PackageSystemPackageInfo *each : all)
            body += row(linkCell(docsTarget(each), escaped(each->title)) + valueCell(escaped(versionText(each->installedVersion())))
                        + valueCell(escaped(versionText(each->selectedVersion()))) + valueCell(each->statusHtml()));
        body += QStringLiteral("</table>");
        // A source whose list never arrived offers nothing: the table alone would not say why.
        for (const PackageRepository &repository : repositoryList)
            if (!QFileInfo::exists(packageListPath(repository)))
                body += QStringLiteral("<p>The package list of ") + escaped(repository.url.toString())
                        + QStringLiteral(" could not be fetched.</p>");
    } else if (kind == QLatin1String("preinstall")) {
        // The title is handed over as plain text here and in the other branches, while the same
        // text is escaped where it enters the body.
        title = package->title;
        body += QStringLiteral("<p>This package needs to be installed</p><p>Click <a href=\"sw://install-package/")
                + escaped(package->name) + QStringLiteral("\">Install ") + escaped(package->title)
                + QStringLiteral("</a> to download and install this package.</p>");
    } else if (kind == QLatin1String("docs") && parts.size() == 2) {
        // The major version is added only when another package shares the title, to tell the two
        // pages apart.
        title = package->titleWithVersion(true);
        if (package->isInstalled()) {
            QList<PackageSystemPackageInfo *> required;
            // The requirements of the installed version count here, whereas the status page asks
            // for those of the selected one, so the two pages may name different packages.
            collectDependencies(required, package, PackageSystemPackageInfo::InstalledVersion, true);
            QString items;
            for (const PackageSystemPackageInfo *each : required)
                if (!each->isInstalled())
                    items += QStringLiteral("<li>") + escaped(each->title) + QStringLiteral("</li>");
            if (!items.isEmpty())
                body += QStringLiteral("<p>") + red(QStringLiteral("<b>Warning:</b>"))
                        + QStringLiteral(" The following required packages have not been installed:<ul>") + items
                        + QStringLiteral("</ul></p>");
        }
        body += QStringLiteral("<p>") + escaped(package->description) + QStringLiteral("</p>");
        // The group's rows are ready-made HTML and go in unescaped; only the heading comes from a
        // key that needs escaping. The rows bring no table of their own, so it is opened and
        // closed around them.
        for (auto group = package->documentationGroups.cbegin(); group != package->documentationGroups.cend(); ++group)
            body += tableHead({groupDisplayName(group.key())}, 1) + group.value() + QStringLiteral("</table>");
        body += rightLink(QStringLiteral("dynamic://packages/status/") + escaped(package->name),
                          QStringLiteral("Show Package Status"));
    } else if (kind == QLatin1String("docs") && parts.value(2) == QLatin1String("history")) {
        // This test must come before the named pages, so "history" always means the release notes
        // and a documentation page of that name is not reached by this address.
        title = package->title + QStringLiteral(" - Release Notes");
        body += package->releaseNotes;
    } else if (kind == QLatin1String("docs")) {
        title = package->title + QStringLiteral(" - ") + parts.value(2);
        // The first page of that name wins. When there is none, the title is still set and the
        // body gains nothing.
        for (const auto &page : package->documentationPages)
            if (page.first == parts.value(2)) {
                body += page.second;
                break;
            }
    } else if (kind == QLatin1String("status")) {
        // Longer addresses such as "status/Name/more" give no page, and body and title stay
        // untouched.
        if (parts.size() != 2)
            return;
        title = package->title + QStringLiteral(" - Status");
        body += statusPage(package, all);
    } else {
        title = QStringLiteral("Installed Packages");
        // Without an installed package a sentence replaces the table, while the hint on managing
        // packages and the link to all packages follow in both cases.
        if (!packageSet().hasInstalledPackages()) {
            body += QStringLiteral("<p><br/>No packages are currently installed.</p>");
        } else {
            body += QStringLiteral(
                "<p>The following support packages have been installed.  Click on the links to get more information on each package and its contents:</p>\n");
            body += tableHead({QStringLiteral("Package"), QStringLiteral("Version"), QStringLiteral("Status")}, 3);
            for (const PackageSystemPackageInfo *each : all)
                if (each->isInstalled())
                    body += row(linkCell(docsTarget(each), escaped(each->title))
                                + valueCell(escaped(versionText(each->installedVersion()))) + valueCell(each->statusHtml()));
            body += QStringLiteral("</table>");
        }
        body += QStringLiteral("<h5>To install, update and remove packages:</h5><ul><li>Choose <a "
                               "href=\"sw://manage-packages\">Tools &gt; Packages &gt; Manage Packages</a>.</li></ul>");
        body += rightLink(QStringLiteral("dynamic://packages/all"), QStringLiteral("Show All Packages"));
    }
}

// Checks each listed file against its recorded CRC-32 and builds the whole status body. The file
// table is made first but placed after the package information, because the version row there must
// already know whether a file was changed or removed.
QString PackageSystem::statusPage(PackageSystemPackageInfo *package, const QList<PackageSystemPackageInfo *> &all) const
{
    const QString folder = installationDirectory(package);
    // Set by the first file that is missing or differs and never reset, so one such file marks the
    // whole package.
    bool modified = false;
    QString files;
    if (package->isInstalled()) {
        files = tableHead({QStringLiteral("Installed Files")}, 3);
        for (auto file = package->files.cbegin(); file != package->files.cend(); ++file) {
            const QString path = folder + QLatin1Char('/') + file.key();
            // Skipped before the CRC is computed, so a changed or missing description file does
            // not mark the package as modified.
            if (path.endsWith(QLatin1String(descriptionSuffix)))
                continue;
            QString state, crcText;
            uint32_t crc = 0;
            // A file that exists but whose CRC cannot be computed also counts as removed, and its
            // CRC cell stays empty.
            if (!QFileInfo::exists(path) || !QTx::fileCrc32(path, crc)) {
                state = red(QStringLiteral("Removed"));
                modified = true;
            } else {
                // An unreadable recorded CRC was stored as 0 by readInstalledFiles, so such a file
                // shows as modified unless its real CRC is 0 as well.
                state = crc == file.value() ? QStringLiteral("OK") : red(QStringLiteral("Modified"));
                modified = modified || crc != file.value();
                // Padded to eight digits, so 0x1a2b is shown as 0x00001A2B. The prefix is added
                // separately because toUpper() would turn its "x" into "X".
                crcText = QStringLiteral("0x") + QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
            }
            files += row(linkCell(path, escaped(file.key())) + plainCell(state) + plainCell(crcText));
        }
        files += QStringLiteral("</table>");
    }

    // The value is inserted as HTML because the version row passes the red "(modified)" mark in
    // it; plain text has to be escaped by the caller.
    const auto infoRow = [](const QString &label, const QString &value) {
        return row(valueCell(QStringLiteral("<b>") + label + QStringLiteral("</b>")) + plainCell(value));
    };
    QString html = tableHead({QStringLiteral("Package Information")}, 2);
    if (package->isInstalled())
        html += infoRow(QStringLiteral("Installed Version"),
                        escaped(package->installedVersion()->text())
                            + (modified ? QStringLiteral(" ") + red(QStringLiteral("(modified)")) : QString()));
    if (package->selectedVersion())
        html += infoRow(QStringLiteral("Latest Version"), escaped(package->selectedVersion()->text()));
    if (!package->author.isEmpty())
        html += infoRow(QStringLiteral("Author"), escaped(package->author));
    // An empty directory stands for the default folder and is shown by its placeholder, not by the
    // resolved path that the file check uses.
    html += infoRow(QStringLiteral("Installation Directory"),
                    escaped(package->installationDirectory.isEmpty() ? QStringLiteral("$(PackagesDir)")
                                                                     : package->installationDirectory));
    html += QStringLiteral("</table>") + files;

    QList<PackageSystemPackageInfo *> required, associated;
    collectDependencies(required, package, PackageSystemPackageInfo::SelectedVersion, true);
    // A missing requirement is marked red only if this package is itself installed; before that it
    // is no error. Associated packages below are never marked.
    html += dependencyTable(QStringLiteral("Required Packages"), required, package->isInstalled());
    collectDependents(all, associated, package, PackageSystemPackageInfo::SelectedVersion, false);
    html += dependencyTable(QStringLiteral("Associated Packages"), associated, false);

    const auto relatedTable = [this](const QString &heading, const QStringList &names) {
        QList<PackageSystemPackageInfo *> related;
        // Names are turned into packages first, and the table is left out when that yields none,
        // even if the list of names was not empty.
        collectNamedPackages(related, names);
        if (related.isEmpty())
            return QString();
        QString table = tableHead({heading}, 1);
        // versionEntry falls back to the selected or newest version, so a related package that is
        // not installed can still be listed with a version number.
        for (const PackageSystemPackageInfo *other : related)
            table += row(linkCell(docsTarget(other), escaped(other->title) + QLatin1Char(' ')
                                                         + escaped(versionText(other->versionEntry(PackageSystemPackageInfo::InstalledVersion)))));
        return table + QStringLiteral("</table>");
    };
    html += relatedTable(QStringLiteral("Replaced By Packages"), package->replacedBy);
    html += relatedTable(QStringLiteral("Replaces Packages"), package->replaces);
    return html;
}
