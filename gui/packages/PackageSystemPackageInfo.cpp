/*
 * Keeps one package's offered versions, its installed record and the choice between them, and
 * derives status, titles and search results from these. Offered versions are held newest first;
 * addVersion maintains that order, and newestVersion, matchingVersion and updateAvailable rely on
 * it. The selection is a plain pointer into those records, so dropping the selected record also
 * has to clear the selection. versionEntry decides which record stands in when the wanted one is
 * absent, and dependenciesFor, availableEntry and titleWithVersion go through it. readDescription
 * fills the descriptive fields from XML and takes the type from typeFromText.
 */
#include "PackageSystemPackageInfo.h"

#include "VersionRange.h"

#include <QDomElement>

#include <algorithm>

PackageSystemPackageInfo::~PackageSystemPackageInfo() = default;

bool PackageSystemPackageInfo::updateAvailable() const
{
    // newestVersion() is null for an empty list and installed is null before installation, so both
    // tests must come before the comparison dereferences them.
    return isInstalled() && !versions.empty() && installed->version < newestVersion()->version;
}

int PackageSystemPackageInfo::status() const
{
    // An available update implies an installed package, so it has to be tested first; the other
    // way round UpdateAvailableStatus would never be returned.
    return updateAvailable() ? UpdateAvailableStatus : isInstalled() ? InstalledStatus : NotInstalledStatus;
}

QString PackageSystemPackageInfo::statusText() const
{
    // Indexed by PackageStatus, so the order must follow the enum values 0 to 2.
    static const char *const texts[] = {"Not Installed", "Installed", "Update Available"};
    return QString::fromLatin1(texts[status()]);
}

QString PackageSystemPackageInfo::statusHtml() const
{
    if (status() != UpdateAvailableStatus)
        return statusText();
    // The name lands inside an href attribute, where a quote would end it early, hence the
    // escaping. The result is finished HTML that callers insert as it is.
    return QStringLiteral("<a href=\"sw://update-package/%1\">Update Available</a>").arg(name.toHtmlEscaped());
}

namespace {

// Indexed by PackageType, and typeFromText returns the index it finds as the type, so each key
// must stand at the position of its enum value.
const char *const typeKeys[] = {"cpu", "board", "library", "core", "staging", "os", "other"};

} // namespace

QString PackageSystemPackageInfo::typeKey() const
{
    // type is a plain int that may hold anything, so it is clamped to the table: 9 becomes 6 and
    // gives "other", -1 becomes 0 and gives "cpu".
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
    // The comparison respects case: "board" gives 1, while "Board" falls through to OtherPackage.
    // The loop can stop before the last key because "other" ends with that same result.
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

const PackageVersion *PackageSystemPackageInfo::matchingVersion(const VersionNumber &version) const
{
    // When several offered versions equal the one asked for, the newest-first order decides. The
    // returned record stays owned by the list.
    for (const auto &available : versions)
        if (available->version == version)
            return available.get();
    return nullptr;
}

void PackageSystemPackageInfo::addVersion(const VersionNumber &version, const VersionRequirement &requirement,
                                          const QStringList &dependencies, const QStringList &dependents,
                                          const QStringList &dependentTypes, const QStringList &uninstalls,
                                          const QStringList &notes, const QUrl &url, const QString &md5,
                                          const QDateTime &date, const QUrl &repository)
{
    PackageVersion record;
    record.version = version;
    record.requirement = requirement;
    record.dependencies = dependencies;
    record.dependents = dependents;
    record.dependentTypes = dependentTypes;
    record.uninstalls = uninstalls;
    record.notes = notes;
    record.url = url;
    record.md5 = md5;
    record.date = date;
    record.repository = repository;
    // The position in the list is decided in the other overload alone, so both ways of adding keep
    // the same order.
    addVersion(record);
}

void PackageSystemPackageInfo::addVersion(const PackageVersion &record)
{
    // Skips every strictly newer version. With 3.0, 2.0 and 1.0 in the list, a 2.5 stops at 2.0
    // and goes between 3.0 and 2.0; a version older than all of them reaches the end and is
    // appended.
    const auto at = std::find_if(versions.begin(), versions.end(),
                                 [&record](const auto &existing) { return !(existing->version > record.version); });
    // Inserting may move the shared pointers but not the records they point to, so a selection
    // made earlier stays valid.
    versions.insert(at, std::make_shared<const PackageVersion>(record));
}

void PackageSystemPackageInfo::removeVersionsFrom(const QUrl &repository)
{
    // Must run before the erase: the selection does not own its record, and reading its repository
    // afterwards could touch a destroyed object.
    if (selected && selected->repository == repository)
        selected = nullptr;
    versions.erase(std::remove_if(versions.begin(), versions.end(),
                                  [&repository](const auto &version) { return version->repository == repository; }),
                   versions.end());
}

void PackageSystemPackageInfo::clearAvailableVersions()
{
    selected = nullptr;
    versions.clear();
}

void PackageSystemPackageInfo::setInstalledVersion(const VersionNumber &version, const VersionRequirement &requirement,
                                                   const QStringList &dependencies, const QStringList &dependents,
                                                   const QStringList &dependentTypes, const QStringList &uninstalls)
{
    // A new record replaces the old one instead of altering it, so copies of the package that
    // share the old record keep their state.
    auto record = std::make_shared<InstalledPackageVersion>();
    record->version = version;
    record->requirement = requirement;
    record->dependencies = dependencies;
    record->dependents = dependents;
    record->dependentTypes = dependentTypes;
    record->uninstalls = uninstalls;
    installed = std::move(record);
}

void PackageSystemPackageInfo::readInstalledFiles(const QDomElement &element)
{
    const QDomNodeList entries = element.elementsByTagName(QStringLiteral("installed_file"));
    for (int i = 0; i < entries.size(); ++i) {
        const QDomElement entry = entries.item(i).toElement();
        QString crc = entry.attribute(QStringLiteral("crc32"));
        if (crc.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            crc = crc.mid(2);
        // Entries are added to those already in the map. Paths from an earlier reading remain
        // unless clearInstalledFiles() is called first.
        files.insert(entry.attribute(QStringLiteral("file_name")), crc.toUInt(nullptr, 16));
    }
}

bool PackageSystemPackageInfo::selectMatchingVersion(const VersionNumber &version)
{
    const PackageVersion *found = matchingVersion(version);
    if (found)
        selected = found;
    return found != nullptr;
}

void PackageSystemPackageInfo::setSelectedVersion(const PackageVersion *version)
{
    // Stored without a check and without ownership, so the pointer must come from this package's
    // own list, which keeps the record alive.
    selected = version;
}

const InstalledPackageVersion *PackageSystemPackageInfo::versionEntry(int choice) const
{
    const InstalledPackageVersion *newest = newestVersion();
    // Null candidates may stand in the list, as the loop passes over them. With SelectedVersion,
    // no selection and 2.1 and 2.0 on offer, the result is 2.1 even if 2.0 is installed.
    const std::vector<const InstalledPackageVersion *> order =
        choice == InstalledVersion  ? std::vector<const InstalledPackageVersion *>{installed.get(), selected, newest}
        : choice == SelectedVersion ? std::vector<const InstalledPackageVersion *>{selected, newest, installed.get()}
        : choice == NewestVersion   ? std::vector<const InstalledPackageVersion *>{newest, installed.get()}
                                    : std::vector<const InstalledPackageVersion *>{};
    for (const InstalledPackageVersion *entry : order)
        if (entry)
            return entry;
    return nullptr;
}

const PackageVersion *PackageSystemPackageInfo::availableEntry(int choice) const
{
    const InstalledPackageVersion *entry = versionEntry(choice);
    // Only records from the version list are PackageVersion objects. The installed one is created
    // as the plain base type, so it must be sorted out before the downcast.
    return entry == installed.get() ? nullptr : static_cast<const PackageVersion *>(entry);
}

QStringList PackageSystemPackageInfo::dependenciesFor(int choice) const
{
    const InstalledPackageVersion *entry = versionEntry(choice);
    return entry ? entry->dependencies : QStringList();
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
    // Reaching this point means that no word matched with `any`, or that all did without it. An
    // empty list therefore gives false either way, unlike in matchesWords.
    return !any && !words.isEmpty();
}

bool PackageSystemPackageInfo::matches(const QString &text) const
{
    const auto has = [&text](const QString &where) { return where.contains(text, Qt::CaseInsensitive); };
    // An empty text is contained in every string, so an empty filter matches each package here.
    if (has(title) || has(name) || (!keywords.isEmpty() && keywords.contains(text.toLower())) || has(releaseNotes))
        return true;
    if (type == BoardPackage && (has(boardName) || has(boardManufacturer)))
        return true;
    // Board packages are searched by their CPU texts too, so a CPU name also finds the boards; CPU
    // packages are not searched by board texts.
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
    // These fallbacks must precede the composed texts below, which would otherwise lack the maker
    // or the CPU name.
    if (boardManufacturer.isEmpty())
        boardManufacturer = cpuManufacturer;
    if (cpuName.isEmpty())
        cpuName = cpuFamily;
    // Needs boardName already read, since a missing "type" is decided by it.
    type = typeFromText(text("type"), boardName);
    const QString cpu = cpuManufacturer + QLatin1Char(' ') + cpuName;
    const QString board = boardManufacturer + QLatin1Char(' ') + boardName;
    // Maker "M" with only the family "X1" given becomes "M X1 CPU Support Package". A board name
    // already ending in "board" is not followed by a second "Board": "Demo Board" gives "M Demo
    // Board Support Package".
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
    // Splitting an empty string would give a list with one empty keyword, hence the test. Blanks
    // around the semicolons stay part of the keywords.
    keywords = words.isEmpty() ? QStringList() : words.split(QLatin1Char(';'));
    deprecated = text("deprecated") == QLatin1String("true");
}

void PackageSystemPackageInfo::insertName(QStringList &names, const QString &packageName)
{
    // The binary search requires a sorted list, so names must enter replaces and replacedBy only
    // through here. The order respects case, with "Zeta" before "alpha".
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
    // Falls back to the selected and then the newest version for a package not installed. Version
    // 3.2 appears as "v3"; with no version at all the number is -1.
    const InstalledPackageVersion *current = versionEntry(InstalledVersion);
    return title + QStringLiteral(" v") + QString::number(current ? current->version.major : -1);
}

QString PackageSystemPackageInfo::documentationPage(const QString &pageName) const
{
    for (const auto &page : documentationPages)
        if (page.first == pageName)
            return page.second;
    return QString();
}
