#include "PackageSystemPackageInfo.h"

#include "VersionRange.h"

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
    const QStringList a = first.split(QLatin1Char('.')), b = second.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const int x = a.value(i).toInt(), y = b.value(i).toInt();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool versionsEqual(const QString &first, const QString &second)
{
    return comparePackageVersions(VersionNumber::parse(first), VersionNumber::parse(second)) == 0;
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

QString PackageSystemPackageInfo::titleWithVersion(bool onlyWhenShared) const
{
    if (onlyWhenShared && titleUnique)
        return title;
    return title + QStringLiteral(" v") + QString::number(versionEntry(InstalledVersion).section(QLatin1Char('.'), 0, 0).toInt());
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
    return title.contains(text, Qt::CaseInsensitive) || name.contains(text, Qt::CaseInsensitive) ||
           keywords.contains(text.toLower());
}
