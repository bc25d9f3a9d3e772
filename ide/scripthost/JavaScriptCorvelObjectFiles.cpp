// The page object's package lists, files, XML text and file dialogs.
#include "JavaScriptCorvelObject.h"

#include <mainwindow/CorvelWindow.h>
#include <web/CorvelWebViewDialog.h>

#include <base/core/FileSystemOperations.h>
#include <gui/packages/PackageSystem.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>
#include <QUrl>

namespace {

// A positive maximum stops a collection once it holds that many entries.
bool limitReached(const QVariantList &list, int maximumItems)
{
    return maximumItems > 0 && list.size() >= maximumItems;
}

// An empty filter accepts everything; any other must match the whole text.
class WholeMatch
{
public:
    explicit WholeMatch(const QString &pattern)
        : expression(QRegularExpression::anchoredPattern(pattern)), any(pattern.isEmpty())
    {
    }
    bool accepts(const QString &text) const { return any || expression.match(text).hasMatch(); }

private:
    QRegularExpression expression;
    bool any;
};

void useCodec(QTextStream &stream, const QString &encoding)
{
    if (encoding.isEmpty())
        return;
    if (QTextCodec *codec = QTextCodec::codecForName(encoding.toLatin1()))
        stream.setCodec(codec);
}

const char *const typeNames[] = {"cpu", "board", "library", "core", "staging"};

} // namespace

QVariantMap JavaScriptCorvelObject::getPackageDetails(const QString &name) const
{
    const PackageSystemPackageInfo *package = PackageSystem::instance().findPackage(name);
    QVariantMap details;
    if (!package)
        return details;
    details.insert(QStringLiteral("name"), package->name);
    details.insert(QStringLiteral("title"), package->title);
    details.insert(QStringLiteral("description"), package->description);
    const bool known = package->type >= 0 && package->type <= PackageSystemPackageInfo::StagingPackage;
    details.insert(QStringLiteral("type"), QString::fromLatin1(known ? typeNames[package->type] : "other"));
    if (package->type == PackageSystemPackageInfo::CpuPackage) {
        details.insert(QStringLiteral("cpu_manufacturer"), package->cpuManufacturer);
        details.insert(QStringLiteral("cpu_name"), package->cpuName);
        details.insert(QStringLiteral("cpu_family"), package->cpuFamily);
    } else if (package->type == PackageSystemPackageInfo::BoardPackage) {
        details.insert(QStringLiteral("board_manufacturer"), package->boardManufacturer);
        details.insert(QStringLiteral("board_name"), package->boardName);
    }
    if (package->isInstalled()) {
        details.insert(QStringLiteral("version_installed"), package->installedVersion()->text());
        if (package->updateAvailable())
            details.insert(QStringLiteral("update_version_available"), package->newestVersion()->text());
    }
    return details;
}

QVariantList JavaScriptCorvelObject::getPackageUpdates(int maximumItems) const
{
    QVariantList updates;
    for (const PackageSystemPackageInfo *package : PackageSystem::instance().packages()) {
        if (!package->updateAvailable())
            continue;
        updates.append(QVariantMap{{QStringLiteral("name"), package->name},
                                   {QStringLiteral("title"), package->title},
                                   {QStringLiteral("version_available"), package->newestVersion()->text()},
                                   {QStringLiteral("version_installed"), package->installedVersion()->text()}});
        if (limitReached(updates, maximumItems))
            break;
    }
    return updates;
}

QVariantList JavaScriptCorvelObject::getPackageFiles(int maximumItems, const QString &groupFilter,
                                                     const QString &urlFilter, const QString &titleFilter) const
{
    const WholeMatch group(groupFilter), url(urlFilter), title(titleFilter);
    const QString href = QStringLiteral("href="), linkEnd = QStringLiteral("\">"), anchorEnd = QStringLiteral("</a>");
    QVariantList files;
    for (const PackageSystemPackageInfo *package : PackageSystem::instance().packages()) {
        if (!package->isInstalled())
            continue;
        for (auto section = package->documentationGroups.cbegin(); section != package->documentationGroups.cend();
             ++section) {
            if (!group.accepts(section.key()))
                continue;
            const QString &text = section.value();
            int p = 0;
            for (;;) {
                const int found = text.indexOf(href, p);
                if (found < 0)
                    break;
                const int linkStart = found + 6;
                const int linkStop = text.indexOf(linkEnd, linkStart);
                if (linkStop < 0)
                    break;
                const QString link = text.mid(linkStart, linkStop - linkStart);
                p = linkStop;
                if (!url.accepts(link))
                    continue;
                const int titleStart = linkStop + 2;
                const int titleStop = text.indexOf(anchorEnd, linkStart);
                if (titleStop < 0)
                    break;
                const QString name = text.mid(titleStart, titleStop - titleStart);
                p = titleStop;
                if (!title.accepts(name))
                    continue;
                files.append(QVariantMap{{QStringLiteral("url"), QUrl(link).toLocalFile()},
                                         {QStringLiteral("title"), name},
                                         {QStringLiteral("package"), package->name}});
                if (limitReached(files, maximumItems))
                    return files;
                p = titleStop + 18;
            }
        }
    }
    return files;
}

QString JavaScriptCorvelObject::readFileToString(const QString &path, const QString &encoding) const
{
    QFile file(path);
    if (refused("readFileToString") || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    useCodec(stream, encoding);
    return stream.readAll();
}

bool JavaScriptCorvelObject::writeStringToFile(const QString &path, const QString &str, const QString &encoding)
{
    QFile file(path);
    if (refused("writeStringToFile") || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    useCodec(stream, encoding);
    stream.setGenerateByteOrderMark(false);
    stream << str;
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

bool JavaScriptCorvelObject::makeDirectory(const QString &dir)
{
    return !refused("makeDirectory") && QTx::makeDirectory(dir);
}

bool JavaScriptCorvelObject::removeDirectory(const QString &dir)
{
    return !refused("removeDirectory") && QTx::removeEmptyDirectory(dir);
}

bool JavaScriptCorvelObject::removeDirectoryAndContents(const QString &dir)
{
    return !refused("removeDirectoryAndContents") && QTx::removeDirectoryAndContents(dir);
}

QStringList JavaScriptCorvelObject::getDirectoryList(const QString &path, const QString &filter) const
{
    const QDir directory(path);
    if (refused("getDirectoryList") || !directory.exists())
        return {};
    const QStringList patterns = filter.split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts);
    return directory.entryList(patterns, QDir::AllEntries, QDir::Name | QDir::IgnoreCase);
}

bool JavaScriptCorvelObject::removeFile(const QString &filename)
{
    return !refused("removeFile") && QTx::removeFile(filename);
}

bool JavaScriptCorvelObject::fileExists(const QString &filename) const
{
    return !refused("fileExists") && QFileInfo::exists(filename);
}

QString JavaScriptCorvelObject::formatXMLString(const QString &xml, int indent, const QString &doctype) const
{
    QDomDocument document(doctype);
    if (!document.setContent(xml))
        return QString();
    return document.toString(indent);
}

QWidget *JavaScriptCorvelObject::dialogParent() const
{
    QWidget *active = QApplication::activeWindow();
    return qobject_cast<CorvelWebViewDialog *>(active) ? active : window;
}

QString JavaScriptCorvelObject::browseStart(const QString &dir) const
{
    return QDir::toNativeSeparators(dir.isEmpty() ? lastBrowseDirectory : dir);
}

void JavaScriptCorvelObject::rememberBrowseDirectory(const QString &chosen, bool isDirectory)
{
    if (!chosen.isEmpty())
        lastBrowseDirectory = isDirectory ? chosen : QFileInfo(chosen).absolutePath();
}

namespace {

// The toolkit's own dialog, hidden entries listed; the chosen paths, none when cancelled.
QStringList runFileDialog(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                          QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

} // namespace

QString JavaScriptCorvelObject::browseExistingDirectory(const QString &caption, const QString &dir)
{
    const QString chosen = runFileDialog(dialogParent(), caption, browseStart(dir), QString(), QFileDialog::Directory,
                                         QFileDialog::AcceptOpen)
                               .value(0);
    rememberBrowseDirectory(chosen, true);
    return chosen;
}

QString JavaScriptCorvelObject::browseExistingFileName(const QString &caption, const QString &dir,
                                                       const QString &filter)
{
    const QString chosen = runFileDialog(dialogParent(), caption, browseStart(dir), filter,
                                         QFileDialog::ExistingFile, QFileDialog::AcceptOpen)
                               .value(0);
    rememberBrowseDirectory(chosen, false);
    return chosen;
}

QStringList JavaScriptCorvelObject::browseExistingFileNames(const QString &caption, const QString &dir,
                                                            const QString &filter)
{
    const QStringList chosen = runFileDialog(dialogParent(), caption, browseStart(dir), filter,
                                             QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
    rememberBrowseDirectory(chosen.value(0), false);
    return chosen;
}

QString JavaScriptCorvelObject::browseSaveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    const QString chosen = runFileDialog(dialogParent(), caption, browseStart(dir), filter, QFileDialog::AnyFile,
                                         QFileDialog::AcceptSave)
                               .value(0);
    rememberBrowseDirectory(chosen, false);
    return chosen;
}
