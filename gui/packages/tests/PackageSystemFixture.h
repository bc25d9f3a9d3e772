#pragma once
// A packages folder of its own for each test of the process-wide package system, and package
// files and package lists made on the spot.
#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageListDocument.h>
#include <gui/packages/PackageSystem.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class PackageSystemFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system.clearRepositories();
        system.setSystemMacros(nullptr);
        system.changePackagesDirectory(packagesDir(), false);
        system.refresh(false, nullptr, nullptr);
    }
    void TearDown() override
    {
        system.clearRepositories();
        system.changePackagesDirectory(QString(), false);
        system.refresh(false, nullptr, nullptr);
    }

    QString packagesDir() const { return dir.filePath("packages"); }
    QString path(const QString &name) const { return dir.filePath(name); }

    // A package file with its description first and the given members after it.
    QString packageFile(const QString &file, const QByteArray &description,
                        const QList<QPair<QString, QByteArray>> &members, const QDateTime &time = stamp())
    {
        PackageArchive archive;
        archive.setVersion(2);
        archive.addData(description, time, 0644, QFileInfo(file).completeBaseName() + "_package.xml", false);
        for (const auto &member : members)
            archive.addData(member.second, time, 0644, member.first, false);
        archive.save(path(file), 1);
        return path(file);
    }

    // A repository folder holding the list; its URL.
    QString repository(const QString &name, const QByteArray &list, bool compress = false)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(list));
        writePackageListDocument(document, path(name + "/package.lst"), compress);
        return QUrl::fromLocalFile(path(name)).toString();
    }

    // Offers the list from a local source and reads it with the installed descriptions.
    void offer(const QByteArray &list)
    {
        system.addRepositories({repository("offered", list) + "|local"});
        system.refreshPackageList();
    }

    // An installed package's description in the packages folder, read at the next refresh.
    void describeInstalled(const QByteArray &description)
    {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(description));
        QDir().mkpath(packagesDir() + "/packages");
        QFile file(packagesDir() + "/packages/" + document.documentElement().attribute("name") + "_package.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(description);
    }

    // What the next start of the IDE reads: the installed descriptions alone.
    void restart()
    {
        system.changePackagesDirectory(QString(), false);
        system.changePackagesDirectory(packagesDir(), false);
    }
    bool installed(const QString &name) const
    {
        const PackageSystemPackageInfo *package = system.findPackage(name);
        return package && package->isInstalled();
    }

    static QDateTime stamp() { return QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC); }

    QByteArray readFile(const QString &name) const
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    PackageSystem &system = PackageSystem::instance();
};
