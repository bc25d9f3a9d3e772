#pragma once
// The installed releases of the maker's IDE products, found in the installers' system-wide records,
// sorted by product and newest first; and the choice among several that the launcher remembers.
#include "VersionNumber.h"

#include <QString>
#include <QStringList>

#include <vector>

// One installed IDE: its product edition, release and program.
struct CorvelInstallation {
    QString product;
    VersionNumber version;
    QString executable;
};
// The record's name where the scan and the chooser speak of installer records.
using InstallationRecord = CorvelInstallation;

class CorvelInstallations
{
public:
    // Edition 0 stands for every product edition of the maker.
    CorvelInstallations(unsigned edition, bool newestOnly);
    CorvelInstallations(const CorvelInstallations &) = delete;
    CorvelInstallations &operator=(const CorvelInstallations &) = delete;
    virtual ~CorvelInstallations();

    // Adds the record when the executable exists; true when it is the running installation.
    bool addInstallation(const QString &product, const QString &versionText, const QString &executable);
    // Keeps the newest of each product when asked, and adds the running program unless the scan found
    // its release or the edition is another product's.
    void finishScan(bool newestOnly, bool ownReleaseFound, unsigned edition);

    const std::vector<CorvelInstallation *> &records() const { return list; }

    // The record chosen last time for the product code, else the first; null for an empty list.
    const CorvelInstallation *rememberedChoice(int productCode) const;
    static void rememberChoice(const CorvelInstallation &record, int productCode);

private:
    void insert(CorvelInstallation *record);

    std::vector<CorvelInstallation *> list;
};

// The maker's product editions are numbered 1 to 19; 0 gives every name in number order, another
// number nothing.
QStringList productEditionNames(unsigned edition);
// The remembered choice's key in the user's settings: value names "Product" and "Version".
QString launcherSettingsKey(int productCode, const QString &valueName);
