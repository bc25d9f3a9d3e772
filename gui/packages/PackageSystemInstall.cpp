// Installing a package file: its description settles where the members go, each member is written
// unless a newer file is kept, and every file is recorded with its CRC-32 in the installed
// description. The questions go to message boxes, or to the terminal for the command-line tool.
#include "PackageSystem.h"

#include "PackageArchive.h"
#include "PackageDescriptionFile.h"
#include "PackageExtractionRules.h"
#include "PackageInstallJournal.h"
#include "VersionRequirement.h"

#include <base/core/AtomicFile.h>
#include <base/core/Crc32.h>
#include <base/core/FileFunctions.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/Path.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <gui/dialogs/CorvelCheckMessageBox.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/FileDialog.h>
#include <gui/groups/ShellHost.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QApplication>
#include <QMap>
#include <QRegExp>

#include <cstdio>

namespace {

const int errorKind = CorvelMessageBox::Critical;
const int okButton = CorvelDialog::Ok;
const int cancelButton = CorvelDialog::Cancel | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton;

const char recommendation[] = "We recommend that you terminate the installation as it is unlikely that the";

enum class Answer { Write, Keep, Cancel };

bool isDescription(const QString &name)
{
    return name.endsWith(QLatin1String("_package.xml"));
}

// Relative, and without ".." that would climb out of the installation folder.
bool staysInside(const QString &name)
{
    return PackageExtractionRules::staysInside(name, PackageExtractionRules::parts(name));
}

// The terminal's continue question: only "y" or "Y" goes on.
bool consoleContinues()
{
    fputs("Continue [Y/n]?\n", stdout);
    fflush(stdout);
    const int answer = getchar();
    return answer == 'y' || answer == 'Y';
}

QString crcText(quint32 crc)
{
    return QStringLiteral("0x") + QString::number(crc, 16);
}

// The questions of one installation and the "all"/"none" answer that lasts for it.
class InstallDialogue
{
public:
    InstallDialogue(bool console, bool assumeYes) : console(console), assumeYes(assumeYes) {}

    // The warning for a package made for another program (empty requirement) or release.
    bool continueIncompatible(const QString &requiredRelease) const
    {
        if (console) {
            if (requiredRelease.isEmpty())
                fputs("The package you are installing is incompatible with this release of Quenmark.\n", stdout);
            else
                printf("The package you are installing is incompatible with this release of Quenmark -\n"
                       "version %s is required.\n", requiredRelease.toUtf8().constData());
            printf("%s\npackage will function correctly.\n", recommendation);
            return assumeYes || consoleContinues();
        }
        const QString what = requiredRelease.isEmpty()
                                 ? QStringLiteral("<p>The package you are installing is incompatible with this release of Quenmark.</p>")
                                 : QStringLiteral("<p>The package you are installing is incompatible with this release of Quenmark - version ") +
                                       requiredRelease + QStringLiteral(" is required.</p>");
        return CorvelMessageBox::ask(errorKind, QStringLiteral("Package Manager"),
                                     QStringLiteral("Installing incompatible package"),
                                     what + QStringLiteral("<p>") + QLatin1String(recommendation) +
                                         QStringLiteral(" package will function correctly.</p><p>Click <b>Cancel</b> to "
                                                        "cancel the installation or <b>OK</b> to continue.</p>"),
                                     okButton, cancelButton) == okButton;
    }

    Answer newerTarget(const QString &target)
    {
        if (all)
            return Answer::Write;
        if (none)
            return Answer::Keep;
        if (console)
            return consoleNewerTarget(target);
        const int answer = showWarningCheckMessage(
            nullptr, QStringLiteral("Install Package"),
            QStringLiteral("<p>The file <i>") + target +
                QStringLiteral("</i> exists and is dated later than package file.</p><p>Do you want to overwrite this file?</p>"),
            0x133, CorvelCheckMessageBox::Yes);
        switch (answer) {
        case CorvelCheckMessageBox::YesToAll:
            all = true;
            return Answer::Write;
        case CorvelCheckMessageBox::Yes:
            return Answer::Write;
        case CorvelCheckMessageBox::NoToAll:
            none = true;
            return Answer::Keep;
        case CorvelCheckMessageBox::No:
            return Answer::Keep;
        default:
            CorvelMessageBox::ask(errorKind, QString(), QStringLiteral("Package installation cancelled"),
                                  QStringLiteral("The package installation was cancelled."), okButton);
            return Answer::Cancel;
        }
    }

    bool continueAfterFailedWrite(const QString &target) const
    {
        if (console) {
            printf("Cannot create file '%s'\n", target.toUtf8().constData());
            return assumeYes || consoleContinues();
        }
        return CorvelMessageBox::ask(errorKind, QString(), QStringLiteral("Package installation error"),
                                     QStringLiteral("Cannot create ") + target + QStringLiteral(" for writing."),
                                     okButton, cancelButton) == okButton;
    }

    void cancelledChoice() const
    {
        if (console)
            fputs("Package installation cancelled\n", stdout);
        else
            CorvelMessageBox::ask(errorKind, QString(), QStringLiteral("Installation cancelled"),
                                  QStringLiteral("Package installation cancelled."), okButton);
    }

    void failed(const std::string &message) const
    {
        if (console)
            fprintf(stderr, "error: %s\n", message.c_str());
        else
            CorvelMessageBox::ask(errorKind, QString(), QStringLiteral("Installation failed"),
                                  QStringLiteral("Package installation error: ") + QString::fromStdString(message),
                                  okButton);
    }

    const bool console;

private:
    Answer consoleNewerTarget(const QString &target)
    {
        printf("The file '%s' exists and is dated later than package file.\n", target.toUtf8().constData());
        if (assumeYes)
            return Answer::Write;
        for (;;) {
            fputs("Do you want to overwrite this file? [Y]es [n]o [A]ll [N]one [C]ancel\n", stdout);
            fflush(stdout);
            switch (getchar()) {
            case 'Y':
                return Answer::Write;
            case 'n':
                return Answer::Keep;
            case 'A':
                all = true;
                return Answer::Write;
            case 'N':
                none = true;
                return Answer::Keep;
            case 'C':
            case EOF:
                // The end of the input can answer nothing else.
                return Answer::Cancel;
            default:
                break;
            }
        }
    }

    const bool assumeYes;
    bool all = false;
    bool none = false;
};

// Old packages name their files below "$(CorvelDir)"; where the installation has no such file the
// reference is moved to "$(PackagesDir)".
bool rewriteOldReferences(QByteArray &data, const SystemMacros *macros)
{
    const int nul = data.indexOf('\0');
    QString text = QString::fromLatin1(nul < 0 ? data : data.left(nul));
    QRegExp reference(QStringLiteral("[\\s\\\">;](\\$\\(CorvelDir\\)/.*)[\\s\\\"<;]"));
    reference.setMinimal(true);
    const QRegExp macro(QStringLiteral("\\$\\(.*\\)"));
    bool changed = false;
    int p = 0;
    while (reference.indexIn(text, p) >= 0) {
        p = reference.pos(1);
        QString c = reference.cap(1);
        if (c.endsWith(QLatin1Char('.')))
            c.chop(1);
        QString resolved = macros ? macros->replaceMacros(c) : c;
        resolved.replace(macro, QStringLiteral("*"));
        const QFileInfo path(resolved);
        const QDir folder = path.dir();
        if (folder.exists() && !folder.entryList({path.fileName()}, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) {
            p += c.size();
            continue;
        }
        text.replace(p, 12, QStringLiteral("$(PackagesDir)"));
        changed = true;
        p += 14;
    }
    if (changed)
        data = text.toLatin1();
    return changed;
}

bool rewritableMember(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix();
    return suffix == QLatin1String("xml") || suffix == QLatin1String("htm") ||
           suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0;
}

// The folder itself or one below it, by the folders' names once "." and ".." are resolved.
bool liesIn(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString inside = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString candidate = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return candidate == inside || candidate.startsWith(inside + QLatin1Char('/'));
}

// Writes the member at the target through a temporary file, with the member's time as both times;
// `data` stands for the member's bytes when they were rewritten. A link member becomes a link; a
// file gets the member's permission bits under the creation mask, never set-user or set-group ID,
// also where it replaces a file. `crc` receives the CRC-32 of what the member holds, also when it
// could not be written.
bool writeMember(const PackageArchive &archive, const PackageArchiveFile &member, const QString &target,
                 const QByteArray *data, time_t time, quint32 &crc)
{
    if (member.isSymbolicLink()) {
        const QByteArray text = archive.fileContents(&member);
        crc = QTx::byteArrayCrc32(text);
        return QTx::createSymbolicLink(QString::fromUtf8(text), target);
    }
    const mode_t mode = mode_t(member.mode() & 0777) & ~QTx::creationMask();
    if (data || member.size() <= PackageArchive::heldLimit) {
        const QByteArray bytes = data ? *data : archive.fileContents(&member);
        crc = QTx::byteArrayCrc32(bytes);
        // A new file is the owner's alone; the member's own bits follow, so a tool stays runnable.
        return QTx::writeFile(target, bytes, member.isReadOnly(), time) && QTx::setFileMode(target, int(mode)) == 0;
    }
    // Beyond what one buffer holds, up to the format's 4 GiB, the bytes stream into the temporary file.
    AtomicFile file(target);
    bool written = file.open(mode);
    uint32_t running = crc32Start();
    archive.readContents(&member, [&](const char *bytes, int length) {
        running = crc32Update(bytes, size_t(length), running);
        written = written && file.write(bytes, size_t(length));
    });
    crc = crc32Finish(running);
    file.setMode(mode);
    file.setTimes(time, time);
    return written && file.commit();
}

void storeGlobalMacros(const SystemMacros &macros)
{
    QStringList entries;
    for (auto macro = macros.globalMacroMap.cbegin(); macro != macros.globalMacroMap.cend(); ++macro)
        entries.append(macro.key() + QLatin1Char('=') + macro.value());
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        if (EnvironmentPropertyValue *value = settings->builtinValue(QStringLiteral("Environment/Macros/Global Macros")))
            value->setValue(entries.join(QLatin1Char(';')));
}

} // namespace

bool PackageSystem::installPackageFile(const QString &path, QString &name, bool showNote, bool removeInstalledFirst,
                                       bool console, bool assumeYes, QStringList *missingDependencies)
{
    InstallDialogue dialogue(console, assumeYes);
    bool removedFirst = false;
    bool installed = false;
    {
        // Whatever the attempt changed on disk is undone when it does not get to its end.
        PackageInstallJournal journal(directory, PackageInstallJournal::Installation);
        installed = installArchive(path, name, removeInstalledFirst, dialogue, missingDependencies, journal, removedFirst);
        if (installed)
            journal.commit();
    }
    if (!installed && removedFirst) {
        // The package removed first is back on disk: the list says so again.
        readInstalledDescriptions();
        emit packageListChanged();
    }
    if (installed && !console && showNote)
        emit note(QStringLiteral("Installed package '%1'").arg(name));
    return installed;
}

template <typename Dialogue>
bool PackageSystem::installArchive(const QString &path, QString &name, bool removeInstalledFirst, Dialogue &dialogue,
                                   QStringList *missingDependencies, PackageInstallJournal &journal, bool &removedFirst)
{
    const bool console = dialogue.console;
    try {
        PackageArchive archive(path);
        const PackageArchiveFile *descriptionMember = archive.findPackageDescription();
        // Without a description there is no folder the members may go to.
        if (!descriptionMember)
            throw HException("no package description in " + path.toStdString());
        PackageDescriptionFile description;
        description.loadFromArchive(archive, descriptionMember);
        const QString descriptionPath = QStringLiteral("packages/") + QFileInfo(descriptionMember->name()).fileName();
        if (description.name().isEmpty())
            description.setName(name);
        else
            name = description.name();
        if (removeInstalledFirst) {
            PackageSystemPackageInfo *old = findPackage(name);
            if (old && old->isInstalled()) {
                removeInstalled(old, journal);
                removedFirst = true;
            }
        }

        QString home = expandMacros(description.installationDirectory());
        if (home.isEmpty()) {
            home = directory;
        } else {
            const QString prompt = description.installationDirectoryPrompt();
            // A folder the package names for itself stays among the packages; one the user picks is the user's.
            if (prompt.isEmpty() && !isPackageFolder(home))
                throw HException("refusing to install " + name.toStdString() + " into " + home.toStdString() +
                                 ": the folder lies outside the packages folder " + directory.toStdString() +
                                 " and the user folder " + corvelUserDirectory().toStdString());
            if (!prompt.isEmpty()) {
                const QString chosen =
                    console ? QString() : QFileDialog::getExistingDirectory(nullptr, prompt, home, QFileDialog::ShowDirsOnly);
                if (chosen.isEmpty()) {
                    dialogue.cancelledChoice();
                    return false;
                }
                home = chosen;
            }
            const QString macroName = description.installationDirectoryGlobalMacroName();
            if (!macroName.isEmpty() && macroTable) {
                macroTable->setValue(macroName, home);
                storeGlobalMacros(*macroTable);
            }
            description.setInstallationDirectory(home);
        }

        if (description.fileType().isEmpty())
            description.setFileType(QFileInfo(path).suffix());
        const bool newerKind = description.fileType().compare(QLatin1String("dur"), Qt::CaseInsensitive) == 0 ||
                               description.fileType().compare(QLatin1String("olnArchive"), Qt::CaseInsensitive) == 0;
        const VersionRequirement required = VersionRequirement::parse(description.halvaneVersions());
        if (!required.targetMatches() && !dialogue.continueIncompatible(QString()))
            return false;
        if (!required.versionMatches() && !dialogue.continueIncompatible(required.range.toString()))
            return false;
        const bool rewrite = targetId() == 8 && qstrcmp(corvelName(), "Halvane") == 0 && !newerKind &&
                             required.range.low.major < 2;

        // A link that leads out or through another link, or a member below a link, fails the whole
        // installation before anything is written. A member whose name is absolute or climbs out of
        // the folder is only not written: it is reported below as a file that cannot be created.
        archive.extractionRules(home, false, [](const PackageArchiveFile &member) {
            return !isDescription(member.name()) && staysInside(member.name());
        }).checkAll();
        // So does a device, pipe or socket member, which no file written could stand for.
        for (const auto &member : archive.files())
            if (!isDescription(member->name()))
                PackageArchive::checkExtractableKind(*member);

        QMap<QString, quint32> installed;
        const int total = int(archive.files().size());
        int done = 0;
        for (const auto &member : archive.files()) {
            const QString target = home + QLatin1Char('/') + member->name();
            if (isDescription(member->name())) {
                emit progress(total, ++done);
                continue;
            }
            // Never written and never recorded: a removal of the package would delete it.
            if (!staysInside(member->name())) {
                if (!dialogue.continueAfterFailedWrite(target))
                    return false;
                emit progress(total, ++done);
                continue;
            }
            const qint64 memberTime = member->dateTime().toSecsSinceEpoch();
            const qint64 targetTime = QFileInfo::exists(target) ? QTx::fileTime(target) : 0;
            Answer answer;
            if (targetTime == memberTime || isDescription(target))
                answer = Answer::Keep;
            else if (targetTime <= memberTime)
                answer = Answer::Write;
            else
                answer = dialogue.newerTarget(target);
            if (answer == Answer::Cancel)
                return false;
            if (answer == Answer::Write) {
                QByteArray data;
                const bool rewritten = rewrite && rewritableMember(member->name()) && !member->isSymbolicLink();
                if (rewritten) {
                    data = archive.fileContents(member.get());
                    rewriteOldReferences(data, macroTable);
                }
                Path::makeParentDirectory(target);
                quint32 crc = 0;
                const bool written = journal.aboutToWrite(target) &&
                                     writeMember(archive, *member, target, rewritten ? &data : nullptr,
                                                 time_t(memberTime), crc);
                if (!written && !dialogue.continueAfterFailedWrite(target))
                    return false;
                installed.insert(member->name(), crc);
            } else if (targetTime != 0) {
                installed.insert(member->name(), installedFileCrc(target));
            }
            emit progress(total, ++done);
        }

        QDomElement package = description.packageElement();
        if (!package.isNull()) {
            installed.insert(descriptionPath, 0);
            for (auto file = installed.cbegin(); file != installed.cend(); ++file) {
                QDomElement entry = description.document().createElement(QStringLiteral("installed_file"));
                entry.setAttribute(QStringLiteral("file_name"), file.key());
                entry.setAttribute(QStringLiteral("crc32"), crcText(file.value()));
                package.appendChild(entry);
            }
        }
        // The description is the last file written: until it is there the package is not installed.
        const QString descriptionTarget = directory + QLatin1Char('/') + descriptionPath;
        if (!journal.aboutToWrite(descriptionTarget))
            throw HException("cannot write package description file " + descriptionTarget.toStdString());
        description.save(descriptionTarget, true);
        // What the user chose to install is entered whatever release it names.
        PackageSystemPackageInfo *info =
            set.addFromDescriptionDocument(description.document(), false, true, missingDependencies);
        if (info)
            emit packageInstalled(info);
    } catch (const HException &e) {
        dialogue.failed(e.message);
        return false;
    }
    return true;
}

bool PackageSystem::isPackageFolder(const QString &folder) const
{
    return liesIn(folder, directory) || liesIn(folder, corvelUserDirectory());
}

void PackageSystem::chooseAndInstallPackageFiles(QStringList *missingDependencies)
{
    static const char sourceKey[] = "Environment/Package/Source Directory";
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *source = settings ? settings->builtinValue(QLatin1String(sourceKey)) : nullptr;
    QWidget *main = ShellHost::current()->mainWindow();
    FileDialog chooser(main ? main : QApplication::activeWindow(), "package-files");
    chooser.addFilter(QStringLiteral("*.duq;*.dur"), QStringLiteral("Support Package Files"));
    const QStringList files =
        chooser.chooseFiles(true, source ? source->value() : QString(), QString(),
                            QStringLiteral("Install Target Support Packages"), QStringLiteral("&Install"));
    if (files.isEmpty())
        return;
    if (source)
        source->setValue(QFileInfo(files.first()).absolutePath());
    int failed = 0;
    for (const QString &file : files) {
        QString name = QFileInfo(file).baseName();
        if (!installPackageFile(file, name, true, true, false, false, missingDependencies))
            ++failed;
    }
    // A package that did not install is never reported as installed.
    if (files.size() == 1)
        emit note((failed ? QStringLiteral("Package '%1' was not installed") : QStringLiteral("Installed package '%1'"))
                      .arg(QFileInfo(files.first()).completeBaseName()));
    else if (failed)
        emit note(QStringLiteral("Installed %1 of %2 packages; %3 failed").arg(files.size() - failed).arg(files.size()).arg(failed));
    else
        emit note(QStringLiteral("Installed %1 packages").arg(files.size()));
    emit packageFilesInstalled();
}
