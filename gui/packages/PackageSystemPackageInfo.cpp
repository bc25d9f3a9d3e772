#include "PackageSystemPackageInfo.h"

#include "VersionRange.h"

#include <QDomElement>

#include <algorithm>

bool PackageSystemPackageInfo::updateAvailable() const
{
    return isInstalled() && !availableVersions.isEmpty() && compareVersions(newestVersion(), installedVersion) > 0;
}

int PackageSystemPackageInfo::status() const
{
    return updateAvailable() ? UpdateAvailableStatus : isInstalled() ? InstalledStatus : NotInstalledStatus;
}

QString PackageSystemPackageInfo::statusText() const
{
    static const char *const texts[] = {"Not Installed", "Installed", "Update Available"};
    return QString::fromLatin1(texts[status()]);
}

QString PackageSystemPackageInfo::statusHtml() const
{
    if (status() != UpdateAvailableStatus)
        return statusText();
    return QStringLiteral("<a href=\"sw://update-package/%1\">Update Available</a>").arg(name.toHtmlEscaped());
}

namespace {

const char *const typeKeys[] = {"cpu", "board", "library", "core", "staging", "os", "other"};

} // namespace

QString PackageSystemPackageInfo::typeKey() const
{
    return QString::fromLatin1(typeKeys[qBound(0, type, int(OtherPackage))]);
}

QString PackageSystemPackageInfo::typeName() const
{
    static const char *const names[] = {"CPU Support Package",     "Board Support Package", "Library Package",
                                        "Core Support Package",    "Staging Package",       "Operating System Package",
                                        "Package"};
    return QString::fromLatin1(names[qBound(0, type, int(OtherPackage))]);
}

int PackageSystemPackageInfo::typeFromText(const QString &type, const QString &boardName)
{
    if (type.isEmpty())
        return boardName.isEmpty() ? CpuPackage : BoardPackage;
    for (int i = 0; i < OtherPackage; ++i)
        if (type == QLatin1String(typeKeys[i]))
            return i;
    return OtherPackage;
}

QString PackageSystemPackageInfo::actionName(int action)
{
    static const char *const names[] = {"No Action", "Install", "Remove", "Update", "Download Only", "Reinstall"};
    return QString::fromLatin1(action >= NoAction && action <= Reinstall ? names[action] : "Unknown");
}

int compareVersions(const QString &first, const QString &second)
{
    return VersionNumber::compare(VersionNumber::parse(first), VersionNumber::parse(second));
}

bool versionsEqual(const QString &first, const QString &second)
{
    return compareVersions(first, second) == 0;
}

bool PackageSystemPackageInfo::selectVersion(const QString &version)
{
    for (const QString &available : availableVersions)
        if (versionsEqual(available, version)) {
            selectedVersion = available;
            return true;
        }
    return false;
}

QString PackageSystemPackageInfo::versionFor(int kind) const
{
    const QString newest = newestVersion();
    const QStringList order = kind == InstalledVersion  ? QStringList{installedVersion, selectedVersion, newest}
                              : kind == SelectedVersion ? QStringList{selectedVersion, newest, installedVersion}
                                                        : QStringList{newest, installedVersion};
    for (const QString &version : order)
        if (!version.isEmpty())
            return version;
    return QString();
}

QString PackageSystemPackageInfo::versionEntry(int choice) const
{
    return choice >= InstalledVersion && choice <= NewestVersion ? versionFor(choice) : QString();
}

const PackageVersionInfo *PackageSystemPackageInfo::versionDetail(const QString &version) const
{
    const int at = availableVersions.indexOf(version);
    return at >= 0 && at < versionDetails.size() ? &versionDetails[at] : nullptr;
}

QStringList PackageSystemPackageInfo::dependenciesFor(int kind) const
{
    const QString version = versionFor(kind);
    if (isInstalled() && version == installedVersion && (kind == InstalledVersion || !versionDetail(version)))
        return dependencies;
    const PackageVersionInfo *detail = versionDetail(version);
    return detail ? detail->dependencies : dependencies;
}

bool PackageSystemPackageInfo::matchesKeywords(const QStringList &words, bool any) const
{
    for (const QString &word : words) {
        const bool matched = name.contains(word, Qt::CaseInsensitive) || title.contains(word, Qt::CaseInsensitive) ||
                             description.contains(word, Qt::CaseInsensitive) || keywords.contains(word.toLower());
        if (matched && any)
            return true;
        if (!matched && !any)
            return false;
    }
    return !any && !words.isEmpty();
}

bool PackageSystemPackageInfo::matches(const QString &text) const
{
    const auto has = [&text](const QString &where) { return where.contains(text, Qt::CaseInsensitive); };
    if (has(title) || has(name) || (!keywords.isEmpty() && keywords.contains(text.toLower())) || has(releaseNotes))
        return true;
    if (type == BoardPackage && (has(boardName) || has(boardManufacturer)))
        return true;
    if ((type == CpuPackage || type == BoardPackage) && (has(cpuName) || has(cpuManufacturer) || has(cpuFamily)))
        return true;
    for (const auto &page : documentationPages)
        if (has(page.second))
            return true;
    return false;
}

bool PackageSystemPackageInfo::matchesWords(const QStringList &words, bool any) const
{
    if (any)
        return std::any_of(words.begin(), words.end(), [this](const QString &word) { return matches(word); });
    return std::all_of(words.begin(), words.end(), [this](const QString &word) { return matches(word); });
}

void PackageSystemPackageInfo::readDescription(const QDomElement &element)
{
    const auto text = [&element](const char *attribute) { return element.attribute(QLatin1String(attribute)); };
    title = text("title");
    description = text("description");
    company = text("company_name");
    cpuManufacturer = text("cpu_manufacturer");
    cpuName = text("cpu_name");
    cpuFamily = text("cpu_family");
    boardManufacturer = text("board_manufacturer");
    boardName = text("board_name");
    badge = text("badge");
    if (boardManufacturer.isEmpty())
        boardManufacturer = cpuManufacturer;
    if (cpuName.isEmpty())
        cpuName = cpuFamily;
    type = typeFromText(text("type"), boardName);
    const QString cpu = cpuManufacturer + QLatin1Char(' ') + cpuName;
    const QString board = boardManufacturer + QLatin1Char(' ') + boardName;
    if (title.isEmpty() && type == CpuPackage)
        title = cpu + QStringLiteral(" CPU Support Package");
    else if (title.isEmpty() && type == BoardPackage)
        title = board + (boardName.endsWith(QLatin1String("board"), Qt::CaseInsensitive)
                             ? QStringLiteral(" Support Package")
                             : QStringLiteral(" Board Support Package"));
    if (description.isEmpty() && type == CpuPackage)
        description = QStringLiteral("This package contains project templates and system files for the <b>") + cpu
                      + QStringLiteral("</b>.");
    else if (description.isEmpty() && type == BoardPackage)
        description =
            QStringLiteral("This package contains project templates, system files and example programs for the <b>")
            + board + QStringLiteral("</b>.");
    author = text("author");
    const QString words = text("keywords");
    keywords = words.isEmpty() ? QStringList() : words.split(QLatin1Char(';'));
    deprecated = text("deprecated") == QLatin1String("true");
}

void PackageSystemPackageInfo::insertName(QStringList &names, const QString &packageName)
{
    const auto at = std::lower_bound(names.begin(), names.end(), packageName);
    if (at == names.end() || *at != packageName)
        names.insert(at, packageName);
}

QString PackageSystemPackageInfo::companyName() const
{
    return !company.isEmpty() ? company : !boardManufacturer.isEmpty() ? boardManufacturer : cpuManufacturer;
}

QString PackageSystemPackageInfo::displayTitle() const
{
    return isLegacy() && !titleUnique ? title + QStringLiteral(" (Legacy Package)") : title;
}

QString PackageSystemPackageInfo::titleWithVersion(bool onlyWhenShared) const
{
    if (onlyWhenShared && titleUnique)
        return title;
    return title + QStringLiteral(" v") + QString::number(VersionNumber::parse(versionFor(InstalledVersion)).major);
}

QString PackageSystemPackageInfo::documentationPage(const QString &pageName) const
{
    for (const auto &page : documentationPages)
        if (page.first == pageName)
            return page.second;
    return QString();
}
