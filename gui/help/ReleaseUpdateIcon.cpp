#include "ReleaseUpdateIcon.h"
#include "DownloadsListViewItem.h"
#include "DownloadsWindow.h"
#include "LinkPolicy.h"

#include <base/core/HException.h>
#include <base/core/ProductInformation.h>
#include <base/core/UserDirectories.h>
#include <base/xml/BoundedDomContent.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

QString &serverUrl()
{
    static QString url = QLatin1String(productUrl()) + QLatin1Char('/');
    return url;
}

struct Candidate {
    VersionNumber version;
    QString url;
};

bool isUnset(const VersionNumber &version)
{
    return version.major < 0;
}

} // namespace

ReleaseUpdateIcon::ReleaseUpdateIcon(QWidget *parent) : CorvelUpdateIcon(parent)
{
    setObjectName(QStringLiteral("ReleaseUpdateIcon"));
}

QString ReleaseUpdateIcon::releaseServerUrl()
{
    return serverUrl();
}

void ReleaseUpdateIcon::setReleaseServerUrl(const QString &url)
{
    serverUrl() = url;
}

VersionNumber ReleaseUpdateIcon::runningVersion()
{
    return VersionNumber::parse(QLatin1String(releaseString()) + QLatin1Char('.') + QString::number(revisionNumber())
                                + QLatin1Char('.') + QLatin1String(buildNumber()) + QLatin1Char('.')
                                + QLatin1String(sourceRevisionString()));
}

QString ReleaseUpdateIcon::releaseListUrl() const
{
    return releaseNotesAddress() + QLatin1Char('/') + releaseListFileName;
}

void ReleaseUpdateIcon::refresh()
{
    hide();
    setToolTip(QString());
    url.clear();
    latest = VersionNumber();
    const QString local = downloadsDirectory() + QLatin1Char('/') + releaseListFileName;
    const EnvironmentPropertyValue *check = environmentSetting(QStringLiteral("Environment/Internet/Check Updates"));
    // A list fetched earlier still tells of a release while checking is off; so does one fetched today.
    const QFileInfo cached(local);
    if ((check && !check->boolValue())
        || (cached.exists() && cached.lastModified().daysTo(QDateTime::currentDateTime()) <= 0)) {
        readReleaseList(local);
        return;
    }
    // Hidden from the downloads list, replacing the list fetched before under its own name.
    if (auto *downloads = window()->findChild<DownloadsWindow *>()) {
        try {
            downloads->download(QUrl(releaseListUrl()), Path(downloadsDirectory()), nullptr,
                                DownloadsListViewItem::Hidden | DownloadsListViewItem::Replace, nullptr, nullptr, this,
                                SLOT(downloadFinished(DownloadInfo)));
        } catch (const HException &) {
            // A list that cannot even be started offers nothing, as a failed one does.
        }
    }
}

void ReleaseUpdateIcon::downloadFinished(const DownloadInfo &info)
{
    // A failed fetch leaves the earlier list behind: it is not the one asked for.
    if (info.error.isEmpty())
        readReleaseList(info.destination.toString());
}

void ReleaseUpdateIcon::readReleaseList(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !setBoundedDomContent(document, &file))
        return;
    const VersionNumber running = runningVersion();
    Candidate sameMajor, otherMajor;
    const QDomNodeList downloads = document.elementsByTagName(QStringLiteral("download"));
    for (int i = 0; i < downloads.count(); ++i) {
        const QDomElement element = downloads.item(i).toElement();
        const VersionNumber version = VersionNumber::parse(element.attribute(QStringLiteral("version")));
        if (isUnset(version) || VersionNumber::compare(version, running) <= 0)
            continue;
        // The list comes from outside: an address that would run a command of the IDE is none.
        const QString address = element.attribute(QStringLiteral("url"));
        const Candidate candidate{version, LinkPolicy::isCommandLink(address) ? QString() : address};
        // Within the running major the last entry wins; among other majors the first of the highest.
        if (version.major == running.major)
            sameMajor = candidate;
        else if (isUnset(otherMajor.version) || otherMajor.version.major < version.major)
            otherMajor = candidate;
    }
    const Candidate &offered = !sameMajor.url.isEmpty() ? sameMajor : otherMajor;
    if (offered.url.isEmpty())
        return;
    url = offered.url;
    latest = offered.version;
    setToolTip(QStringLiteral("<p><b>") + QLatin1String(productGenericName()) + QStringLiteral(" Version ")
               + versionToString(latest, true, false, false)
               + QStringLiteral(" Available</b></p><p>Click here to download the new update.</p>"));
    show();
}

void ReleaseUpdateIcon::activate()
{
    if (!url.isEmpty())
        emit linkClicked(url);
}

QString releaseNotesAddress()
{
    return ReleaseUpdateIcon::releaseServerUrl() + QString::fromLatin1(platformName()).toLower()
           + QStringLiteral("/releases");
}
