#pragma once
// The package manager's list: one checkable row per package that passes the status filter (and,
// when names are given, is named), with its versions and the version ticked for the action.
#include <QMap>
#include <QStringList>
#include <QTreeWidget>

class PackageSystemPackageInfo;

class PackageManagerTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    // Status filters: 0 not installed, 1 installed, 2 with an update; 10 every package.
    enum { NotInstalled = 0, Installed = 1, Updates = 2, All = 10 };

    explicit PackageManagerTreeWidget(QWidget *parent);

    // Stored for the next refresh, which the caller queues.
    void setFilter(int mode, const QStringList &names);
    int filterMode() const { return mode; }
    QStringList filterNames() const { return names; }
    bool passes(const PackageSystemPackageInfo &package) const;

    // Ticks the package with the version (empty: the newest offered); false for one not listed.
    bool tick(const QString &name, const QString &version = QString());
    QStringList tickedNames() const { return ticked.keys(); }
    QString tickedVersion(const QString &name) const { return ticked.value(name); }
    QTreeWidgetItem *itemOf(const QString &name) const;
    int packageCount() const { return topLevelItemCount(); }

public slots:
    void refresh();

private:
    int mode = All;
    QStringList names;
    QMap<QString, QString> ticked;
};
