#pragma once
// The installed releases of the maker's IDE products, found in the installers' system-wide records,
// sorted by product and newest first; and the choice among several that the launcher remembers.
#include "VersionNumber.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct InstallationRecord {
    QString product;
    VersionNumber version;
    QString executable;
};

class CorvelInstallations
{
public:
    // Product code 0 stands for every product of the maker.
    CorvelInstallations(int productCode, bool newestOnly);

    // Adds the record when the executable exists; true when it is the running installation.
    bool addInstallation(const QString &product, const QString &versionText, const QString &executable);
    void finish(bool newestOnly, bool runningFound, int productCode);

    const std::vector<std::unique_ptr<InstallationRecord>> &records() const { return list; }

    // The record chosen last time for the product code, else the first; null for an empty list.
    const InstallationRecord *rememberedChoice(int productCode) const;
    static void rememberChoice(const InstallationRecord &record, int productCode);

private:
    void insert(std::unique_ptr<InstallationRecord> record);

    std::vector<std::unique_ptr<InstallationRecord>> list;
};

// Code 0 gives all of the maker's product names, another code the one name of that product.
QStringList installationProductNames(int productCode);
// The remembered choice's key in the user's settings: value names "Product" and "Version".
QString launcherSettingsKey(int productCode, const QString &valueName);
