#pragma once
// The status-bar icon that shows while the maker's release list names a later release than the
// running one; its tool tip names that release and a click asks for its download address.
#include "CorvelUpdateIcon.h"
#include "DownloadInfo.h"

#include <settings/VersionNumber.h>

class ReleaseUpdateIcon : public CorvelUpdateIcon
{
    Q_OBJECT

public:
    explicit ReleaseUpdateIcon(QWidget *parent);

    // The address of the release server the list is fetched from, ending in "/"; the product's
    // web site unless set.
    static QString releaseServerUrl();
    static void setReleaseServerUrl(const QString &url);
    // "major.minor.revision.build-number.source-revision" of the running IDE.
    static VersionNumber runningVersion();

    QString releaseListUrl() const;
    // Empty, and the version unset, while no later release is known.
    QString downloadUrl() const { return url; }
    const VersionNumber &latestVersion() const { return latest; }
    // Takes the release to offer from the list file; an unreadable file offers none.
    void readReleaseList(const QString &path);

public slots:
    void refresh() override;
    void downloadFinished(const DownloadInfo &info);

signals:
    void linkClicked(const QString &url);

protected:
    void activate() override;

private:
    const QString releaseListFileName = QStringLiteral("latest_linux_x64_downloads.xml");
    QString url;
    VersionNumber latest;
};

// The releases folder of the maker's download site for this platform: the release server's
// address, the platform name in lower case and "/releases". The release list lies in it.
QString releaseNotesAddress();
