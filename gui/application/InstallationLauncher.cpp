/*
 * Decides whether solution files are opened by this program or handed to another installation. The
 * target named in the files selects the matching installations; the user is asked when none fits
 * or several do, and the chosen one is started with the same files unless it is this program. The
 * result is 0 to go on here, 1 when this program should not open the files, and -1 when the
 * chooser was cancelled.
 */
#include "InstallationLauncher.h"
#include "LauncherSwitch.h"

#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <base/xml/XMLDocument.h>
#include <base/xml/XMLElement.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelChooserDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <project/hostservices/InstallationLaunch.h>
#include <settings/CorvelInstallations.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

namespace {

bool isSolutionFile(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix();
    return suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0;
}

// The "target" of the first solution that names one; 0 when none does.
unsigned solutionTarget(const QStringList &files)
{
    for (const QString &file : files) {
        if (!isSolutionFile(file))
            continue;
        XMLDocument document;
        // A file that can't be loaded or has no root is passed over, so one bad file does not hide
        // the target of the next.
        if (!document.load(QFileInfo(file).absoluteFilePath().toLocal8Bit().constData()) || !document.root)
            continue;
        const char *target = document.root->attribute("target");
        // A missing attribute and a text that is no number both become 0, and the search goes on:
        // with no target in the first solution and "3" in the second, the result is 3.
        const unsigned number = target ? QString::fromUtf8(target).toUInt() : 0;
        if (number != 0)
            return number;
    }
    return 0;
}

// Gives the dialogs their parent; null when no main window exists yet.
QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(widget))
            return widget;
    return nullptr;
}

// First, second or third.
QString joinedNames(const QStringList &names)
{
    QString text;
    for (int i = 0; i < names.size(); ++i) {
        // The last name is joined by "or", the earlier ones by commas: "A, B or C", and "A or B"
        // for two.
        if (i > 0)
            text += i == names.size() - 1 ? QStringLiteral(" or ") : QStringLiteral(", ");
        text += names[i];
    }
    return text;
}

// The record the scan adds for this program carries its revision, so its version text never equals the
// release text: the program's own path identifies it, or the IDE would start itself again.
bool isRunningInstallation(const CorvelInstallation &choice)
{
    if (choice.executable == QTx::applicationFilePath())
        return true;
    return choice.product == QString::fromUtf8(productGenericName()) &&
           versionToString(choice.version, true, false, false) ==
               QString::fromLatin1(majorVersionText()) + QString::fromLatin1(minorVersionText());
}

// Releases after 2.1 know the option, so the started IDE does not hand the files on again.
bool knowsDisableLauncher(const VersionNumber &version)
{
    // Only major version 2 needs the minor number: 3.0 knows the option, 1.9 does not, and 2.2
    // does.
    if (version.major != 2)
        return version.major > 2;
    return version.minor > 1 || (version.minor == 1 && version.revision >= 0);
}

} // namespace

InstallationLauncher &InstallationLauncher::instance()
{
    static InstallationLauncher launcher;
    return launcher;
}

bool InstallationLauncher::isActive() const
{
    return launcherEnabled();
}

void InstallationLauncher::setEnabled(bool on)
{
    *launcherSwitch() = on;
}

int InstallationLauncher::checkSolutions(const QStringList &files)
{
    const unsigned target = solutionTarget(files);
    CorvelInstallations installations(target, environmentSettingOn(QStringLiteral("Environment/Launcher Use Latest Installations Only"), false));
    const auto &records = installations.records();
    QWidget *parent = mainWindow();
    if (target != 0 && records.empty()) {
        const QStringList names = productEditionNames(target);
        // Without an edition name for this target there is nothing to tell the user, so the files
        // are opened here.
        if (names.isEmpty())
            return 0;
        EnvironmentPropertyValue *confirm =
            environmentSetting(QStringLiteral("Environment/Launcher/Confirm Check Solution Target"));
        const int answer = CorvelMessageBox::ask(
            CorvelMessageBox::Warning, parent, QStringLiteral("Launcher"), QStringLiteral("Can not find installation"),
            QStringLiteral("The solution being opened requires ") + joinedNames(names) +
                QStringLiteral(".\n\nDo you want to open the project anyway?"),
            CorvelDialog::Yes | CorvelDialog::DefaultButton | CorvelMessageBox::AnswerWhenFalse,
            CorvelDialog::No | CorvelDialog::EscapeButton, 0, confirm);
        return answer == CorvelDialog::Yes ? 0 : 1;
    }
    if (records.empty())
        return 0;
    // A single match is taken without asking.
    const CorvelInstallation *choice = records.front();
    if (records.size() > 1) {
        CorvelChooserDialog chooser(installations, int(target), parent);
        if (chooser.exec() == 0)
            return -1;
        // The chooser can be accepted without a record, which means opening the files here;
        // cancelling it ended the call above.
        choice = chooser.choice();
        if (!choice)
            return 0;
    }
    if (isRunningInstallation(*choice))
        return 0;
    // The option is added only for versions that know it; others get the file names alone.
    QStringList words = files;
    if (knowsDisableLauncher(choice->version))
        words.append(QStringLiteral("-disable-launcher"));
    launchInstallation(*choice, words);
    return 1;
}
