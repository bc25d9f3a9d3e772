#include "CorvelInstallations.h"

#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {
QString runningVersionText()
{
    return QString::fromLatin1(majorVersionText()) + QString::fromLatin1(minorVersionText());
}

QString majorAndMinor(const VersionNumber &version)
{
    return versionToString(version, false, false, false);
}

// Sorted by product, newest first; among equals a new record goes first.
bool goesBefore(const CorvelInstallation &a, const CorvelInstallation &b)
{
    const int byProduct = QString::compare(a.product, b.product);
    return byProduct != 0 ? byProduct < 0 : VersionNumber::compare(a.version, b.version) >= 0;
}
} // namespace

QStringList productEditionNames(unsigned edition)
{
    const unsigned lastEdition = 19;
    auto name = [](unsigned number) {
        // This suite's own edition keeps its generic name; the others are named after their platform.
        if (int(number) == targetId())
            return QString::fromUtf8(productGenericName());
        return QStringLiteral("Quenmark for ") + QString::fromLatin1(targetPlatformName(int(number)));
    };
    QStringList names;
    if (edition == 0)
        for (unsigned number = 1; number <= lastEdition; ++number)
            names.append(name(number));
    else if (edition <= lastEdition)
        names.append(name(edition));
    return names;
}

QString launcherSettingsKey(int productCode, const QString &valueName)
{
    return QString::fromUtf8(companyName()) + QStringLiteral("/Halvane Launcher/Last Selected/") +
           QString::number(productCode) + QLatin1Char('/') + valueName;
}

CorvelInstallations::CorvelInstallations(unsigned edition, bool newestOnly)
{
    const QStringList companies = {QStringLiteral("Tavisk Associates")};
    bool found = false;
    for (const QString &product : productEditionNames(edition))
        for (const QString &company : companies) {
            QSettings installers(QSettings::SystemScope, company, product);
            installers.beginGroup(QStringLiteral("Installer"));
            for (const QString &version : installers.childGroups()) {
                const QString directory = installers.value(version + QStringLiteral("/DestDir")).toString();
                found |= addInstallation(product, version, directory + QStringLiteral("/bin/halvane"));
            }
            installers.endGroup();
        }
    finishScan(newestOnly, found, edition);
}

CorvelInstallations::~CorvelInstallations()
{
    for (CorvelInstallation *record : list)
        delete record;
}

void CorvelInstallations::insert(CorvelInstallation *record)
{
    // The first entry that does not come before the new one: equal records keep the new one first.
    auto place = std::lower_bound(list.begin(), list.end(), record,
                                  [](const CorvelInstallation *entry, const CorvelInstallation *added) {
                                      return !goesBefore(*added, *entry);
                                  });
    list.insert(place, record);
}

bool CorvelInstallations::addInstallation(const QString &product, const QString &versionText,
                                          const QString &executable)
{
    if (!QFileInfo::exists(executable))
        return false;
    auto *record = new CorvelInstallation;
    record->product = product;
    record->version = VersionNumber::parse(versionText);
    record->executable = executable;
    const QString root = QFileInfo(QFileInfo(executable).absolutePath()).absolutePath();
    QFile versionFile(root + QStringLiteral("/bin/version.txt"));
    if (versionFile.open(QIODevice::ReadOnly)) {
        const QString line = QString::fromUtf8(versionFile.readLine()).trimmed();
        if (!line.isEmpty())
            record->version = VersionNumber::parse(line);
    }
    insert(record);
    return product == QString::fromUtf8(productGenericName()) && versionText == runningVersionText();
}

void CorvelInstallations::finishScan(bool newestOnly, bool ownReleaseFound, unsigned edition)
{
    if (newestOnly) {
        // Sorted newest first, so the first record of each product is the one kept.
        QString previous;
        auto kept = list.begin();
        for (CorvelInstallation *record : list) {
            if (record->product == previous) {
                delete record;
                continue;
            }
            previous = record->product;
            *kept++ = record;
        }
        list.erase(kept, list.end());
    }
    if (ownReleaseFound || (edition != 0 && int(edition) != targetId()))
        return;
    auto *running = new CorvelInstallation;
    running->product = QString::fromUtf8(productGenericName());
    running->version = VersionNumber::parse(QStringLiteral("%1.%2.%3.%4")
                                                .arg(QString::fromLatin1(releaseString()))
                                                .arg(revisionNumber())
                                                .arg(QString::fromLatin1(buildNumber()),
                                                     QString::fromLatin1(sourceRevisionString())));
    running->executable = QTx::applicationFilePath();
    insert(running);
}

const CorvelInstallation *CorvelInstallations::rememberedChoice(int productCode) const
{
    if (list.empty())
        return nullptr;
    QSettings settings;
    const QString product = settings.value(launcherSettingsKey(productCode, "Product")).toString();
    const QString version = settings.value(launcherSettingsKey(productCode, "Version")).toString();
    const CorvelInstallation *choice = list.front();
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i]->product == product && majorAndMinor(list[i]->version) == version)
            choice = list[i];
    return choice;
}

void CorvelInstallations::rememberChoice(const CorvelInstallation &record, int productCode)
{
    QSettings settings;
    settings.setValue(launcherSettingsKey(productCode, "Product"), record.product);
    settings.setValue(launcherSettingsKey(productCode, "Version"), majorAndMinor(record.version));
}
