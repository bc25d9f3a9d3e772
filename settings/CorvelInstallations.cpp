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
bool goesBefore(const InstallationRecord &a, const InstallationRecord &b)
{
    const int byProduct = QString::compare(a.product, b.product);
    return byProduct != 0 ? byProduct < 0 : VersionNumber::compare(a.version, b.version) >= 0;
}
} // namespace

QStringList installationProductNames(int productCode)
{
    const QString running = QString::fromUtf8(productGenericName());
    if (productCode == 0)
        return {running};
    return productCode == targetId() ? QStringList{running} : QStringList();
}

QString launcherSettingsKey(int productCode, const QString &valueName)
{
    return QString::fromUtf8(companyName()) + QStringLiteral("/Halvane Launcher/Last Selected/") +
           QString::number(productCode) + QLatin1Char('/') + valueName;
}

CorvelInstallations::CorvelInstallations(int productCode, bool newestOnly)
{
    const QStringList companies = {QStringLiteral("Tavisk Associates")};
    bool found = false;
    for (const QString &product : installationProductNames(productCode))
        for (const QString &company : companies) {
            QSettings installers(QSettings::SystemScope, company, product);
            installers.beginGroup(QStringLiteral("Installer"));
            for (const QString &version : installers.childGroups()) {
                const QString directory = installers.value(version + QStringLiteral("/DestDir")).toString();
                found |= addInstallation(product, version, directory + QStringLiteral("/bin/halvane"));
            }
            installers.endGroup();
        }
    finish(newestOnly, found, productCode);
}

void CorvelInstallations::insert(std::unique_ptr<InstallationRecord> record)
{
    auto place = std::find_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<InstallationRecord> &other) { return goesBefore(*record, *other); });
    list.insert(place, std::move(record));
}

bool CorvelInstallations::addInstallation(const QString &product, const QString &versionText,
                                          const QString &executable)
{
    if (!QFileInfo::exists(executable))
        return false;
    auto record = std::make_unique<InstallationRecord>();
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
    insert(std::move(record));
    return product == QString::fromUtf8(productGenericName()) && versionText == runningVersionText();
}

void CorvelInstallations::finish(bool newestOnly, bool runningFound, int productCode)
{
    if (newestOnly) {
        // Sorted newest first, so the first record of each product is the one kept.
        auto end = std::unique(list.begin(), list.end(),
                               [](const std::unique_ptr<InstallationRecord> &a,
                                  const std::unique_ptr<InstallationRecord> &b) { return a->product == b->product; });
        list.erase(end, list.end());
    }
    if (runningFound || (productCode != 0 && productCode != targetId()))
        return;
    auto running = std::make_unique<InstallationRecord>();
    running->product = QString::fromUtf8(productGenericName());
    running->version = VersionNumber::parse(QStringLiteral("%1.%2.%3.%4")
                                                .arg(QString::fromLatin1(releaseString()))
                                                .arg(revisionNumber())
                                                .arg(QString::fromLatin1(buildNumber()),
                                                     QString::fromLatin1(sourceRevisionString())));
    running->executable = QTx::applicationFilePath();
    insert(std::move(running));
}

const InstallationRecord *CorvelInstallations::rememberedChoice(int productCode) const
{
    if (list.empty())
        return nullptr;
    QSettings settings;
    const QString product = settings.value(launcherSettingsKey(productCode, "Product")).toString();
    const QString version = settings.value(launcherSettingsKey(productCode, "Version")).toString();
    const InstallationRecord *choice = list.front().get();
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i]->product == product && majorAndMinor(list[i]->version) == version)
            choice = list[i].get();
    return choice;
}

void CorvelInstallations::rememberChoice(const InstallationRecord &record, int productCode)
{
    QSettings settings;
    settings.setValue(launcherSettingsKey(productCode, "Product"), record.product);
    settings.setValue(launcherSettingsKey(productCode, "Version"), majorAndMinor(record.version));
}
