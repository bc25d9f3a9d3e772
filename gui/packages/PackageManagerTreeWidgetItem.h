#pragma once
// A package's row in the package tree: its title, a choice of its versions, its type, status and the
// action the manager is to take on it. The package stays the package system's.
#include "PackageManagerTreeWidgetItemInterface.h"

#include <gui/help/DownloadInfo.h>

#include <QObject>

class ComboBox;
class PackageSystemPackageInfo;

class PackageManagerTreeWidgetItem : public QObject, public PackageManagerTreeWidgetItemInterface
{
    Q_OBJECT

public:
    explicit PackageManagerTreeWidgetItem(PackageSystemPackageInfo *package, QTreeWidgetItem *parent = nullptr);

    PackageSystemPackageInfo *package() const { return info; }
    // The row of a tree item; null for a group row.
    static PackageManagerTreeWidgetItem *of(const QTreeWidgetItem *item);

    // The texts and the version combo; while logos show, the group's name leaves the title.
    void setup(QTreeWidget *tree, bool showLogos) override;
    void setAction(int action);
    // Selects the combo's entry of that text; nothing when it has none.
    void setVersionText(const QString &text);
    QString versionText() const;
    // The group a package is shown under: its company, or "Generic".
    static QString groupName(const PackageSystemPackageInfo *package);

    // What the wizard keeps on the row while it works: the action a cancel took away, the steps to
    // take (PackageManagerTreeWidget::ActionBits), how they failed, and the download's course.
    int savedAction() const { return saved; }
    void setSavedAction(int action) { saved = action; }
    int steps() const { return stepFlags; }
    void setSteps(int flags) { stepFlags = flags; }
    QString errorText() const { return error; }
    void setErrorText(const QString &text) { error = text; }
    int downloadPercent() const { return percent; }
    void setDownloadPercent(int value) { percent = value; }
    // The last notice of the package's download; its received bytes feed the transfer rate.
    const DownloadInfo &download() const { return record; }
    void setDownload(const DownloadInfo &info) { record = info; }

signals:
    void selectedVersionChanged();

public slots:
    // The user chose a version: the package selects it when it offers it.
    void onVersionSelected(const QString &text);

private:
    PackageSystemPackageInfo *info;
    ComboBox *combo = nullptr;
    DownloadInfo record;
    int saved = 0;
    int stepFlags = 0;
    QString error;
    int percent = 0;
};
