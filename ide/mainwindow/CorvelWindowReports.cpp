// System and support reports: the plain-text report a support request needs (installation
// integrity, changed options, dumps, the solution and its build command lines), and the two
// maintenance commands that remove the user data or restore the default options.
#include "CorvelWindow.h"

#include <base/core/FileSystemOperations.h>
#include <base/core/HostQueries.h>
#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/ProcessQueries.h>
#include <build/builders/ExportBuilder.h>
#include <project/Idler.h>
#include <build/engine/ProjectSystemBuilder.h>
#include <editor/widget/CodeEdit.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/helpers/CrashDumps.h>
#include <gui/packages/PackageSystem.h>
#include <base/core/SystemMacros.h>
#include <base/xml/BoundedDomContent.h>
#include <gui/progress/CorvelProgressDialog.h>
#include <ide/reports/FileIntegrity.h>
#include <ide/reports/InstallationDate.h>
#include <ide/reports/SecretSettings.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueGroupClass.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QScreen>
#include <QTextStream>

namespace {

// An empty list writes nothing, not even the title. The length of the underline comes from the
// caller and is not derived from the title, so a changed title needs its number looked at too.
void writeSection(QTextStream &out, const char *title, int dashes, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    out << title << '\n' << QString(dashes, QLatin1Char('-')) << '\n';
    for (const QString &line : lines)
        out << line << '\n';
    out << '\n';
}

} // namespace

void CorvelWindow::helpSupportReportClicked()
{
    QString text;
    QTextStream out(&text);
    // The report is built in memory first: if the user cancels, no editor is opened.
    if (!writeManifestReport(out))
        return;
    // The stream is flushed before its string is read, so that the text is complete.
    out.flush();
    CodeEdit *edit = newUntitledEditor(QStringLiteral("Report%1.txt"));
    edit->setText(text);
    edit->markSaved();
    setMode(0);
}

// Gathers everything first and writes afterwards. Each point where the user can cancel comes
// before the first output, so a false result means that nothing was written to the stream. A
// damaged or absent manifest does not end the report; it becomes a status line.
bool CorvelWindow::writeManifestReport(QTextStream &out)
{
    // Each pointer depends on the one before: a project implies a solution, and a solution implies
    // a system. The code below relies on this and tests only the last one it needs.
    StandardProjectSystem *system = projectSystem();
    ProjectElement *solution = system ? system->solution : nullptr;
    ProjectElement *project = solution && projectWindow ? projectWindow->activeProjectElement() : nullptr;

    // On the three failures the status is set here and manifestFiles stays empty, so the file loop
    // is skipped and the status is kept.
    QString systemStatus;
    QDomNodeList manifestFiles;
    QDomDocument manifest;
    QFile manifestFile(QTx::installDirectory() + QStringLiteral("/bin/manifest.xml"));
    if (!manifestFile.exists())
        systemStatus = QStringLiteral("NO MANIFEST FILE");
    else if (!manifestFile.open(QIODevice::ReadOnly | QIODevice::Text))
        systemStatus = QStringLiteral("CANNOT READ MANIFEST");
    else if (!setBoundedDomContent(manifest, QString::fromUtf8(manifestFile.readAll())))
        systemStatus = QStringLiteral("ERROR IN MANIFEST");
    else
        manifestFiles = manifest.elementsByTagName(QStringLiteral("file"));

    EnvironmentSettings *settings = EnvironmentSettings::current();
    // Without a settings object the map is empty, so the option loop below runs only when settings
    // is not null and may use it freely.
    const QMap<QString, EnvironmentPropertyValue *> options =
        settings ? settings->optionValues() : QMap<QString, EnvironmentPropertyValue *>();
    const QList<PackageSystemPackageInfo *> packages = PackageSystem::instance().packages();
    // The total is one step for each package, option and manifest file: 10 packages, 200 options
    // and 300 files make 510. Each loop must therefore advance once per entry, also for those it
    // then skips.
    CorvelProgressDialog progress(QStringLiteral("Generating Report"), QStringLiteral("Cancel"),
                                  packages.size() + options.size() + manifestFiles.size(), this,
                                  Qt::WindowFlags(0x2000803));
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    int done = 0;
    // Handling events here is what lets a click on Cancel be noticed during the loops. The result
    // is false once the user has cancelled.
    auto advance = [&] {
        progress.setValue(++done);
        processEventsCounted();
        return !progress.wasCancelled();
    };

    QStringList systemLines;
    for (int i = 0; i < manifestFiles.size(); ++i) {
        if (!advance())
            return false;
        const QDomElement file = manifestFiles.at(i).toElement();
        const QString name = file.attribute(QStringLiteral("file_name"));
        // An entry without a name has no file to check; it has already been counted in the
        // progress.
        if (name.isEmpty())
            continue;
        // An empty result means that the file is as expected. Otherwise the text is put straight
        // after the name to form the report line.
        const QString problem = FileIntegrity::problem(QTx::installDirectory() + QLatin1Char('/') + name,
                                                       file.attribute(QStringLiteral("crc32")));
        if (!problem.isEmpty())
            systemLines.append(name + problem);
    }
    // Decided only if the manifest listed files, so that an earlier failure text is not replaced
    // by "OK".
    if (!manifestFiles.isEmpty())
        systemStatus = systemLines.isEmpty() ? QStringLiteral("OK") : QStringLiteral("MODIFIED");

    QStringList optionLines;
    for (auto it = options.begin(); it != options.end(); ++it) {
        if (!advance())
            return false;
        // A value made without a class, or marked as having none, has no option to report.
        const PropertyClass *optionClass = it.value()->propertyClass();
        if (!optionClass || !it.value()->hasPropertyClass())
            continue;
        const QString value = it.value()->value();
        const QString defaultText = optionClass->defaultValue();
        // Values are compared as text, and only options that differ from their default are
        // reported.
        if (value == defaultText)
            continue;
        // A finished line reads like "Page > Group > Description: 8 (default value is 4)".
        QString line = optionClass->page() + QStringLiteral(" > ") + optionClass->group() + QStringLiteral(" > ")
                       + optionClass->shortDescription() + QStringLiteral(": ");
        // A report leaves the IDE by mail or on a forum: a secret is named, never copied.
        if (SecretSettings::isSecret(it.key(), settings->isSecretKey(it.key()))) {
            // The default is left out as well, and the line still counts, so the summary says
            // "MODIFIED".
            optionLines.append(line + QStringLiteral("REMOVED (secret)"));
            continue;
        }
        line += value;
        // An option whose default is empty gets no remark about it.
        if (!defaultText.isEmpty())
            line += QStringLiteral(" (default value is ") + defaultText + QLatin1Char(')');
        optionLines.append(line);
    }

    QStringList packageLines;
    int installed = 0;
    for (PackageSystemPackageInfo *package : packages) {
        if (!advance())
            return false;
        // Packages that are known but not installed still take their progress step and are
        // otherwise left out.
        if (!package->isInstalled())
            continue;
        ++installed;
        QString summary = package->name + QStringLiteral(" version ") + package->installedVersion()->text();
        if (package->updateAvailable())
            summary += QStringLiteral(" (NOT LATEST VERSION)");
        // The directory may contain macros, so it is expanded before file names are added. A
        // package that gives no directory is looked for in $(PackagesDir).
        const QString directory = systemMacros()->replaceMacros(
            MacroMap(),
            package->installationDirectory.isEmpty() ? QStringLiteral("$(PackagesDir)") : package->installationDirectory,
            true, true);
        QStringList fileLines;
        for (auto file = package->files.begin(); file != package->files.end(); ++file) {
            // Files whose names end this way are not checked, so a change in one does not mark the
            // package as modified.
            if (file.key().endsWith(QLatin1String("_package.xml")))
                continue;
            const QString problem = FileIntegrity::problem(directory + QLatin1Char('/') + file.key(), file.value());
            if (!problem.isEmpty())
                fileLines.append(QStringLiteral("  ") + file.key() + problem);
        }
        // The summary line can be written only after the files were checked, because it carries
        // their verdict; the indented file lines then follow it.
        packageLines.append(summary + (fileLines.isEmpty() ? QStringLiteral(": OK") : QStringLiteral(": MODIFIED")));
        packageLines += fileLines;
    }

    const QStringList dumps = listCrashDumps();

    // From here on the report is written and can no longer be cancelled.
    out << "Overview\n" << QString(8, QLatin1Char('-')) << '\n';
    out << "Version: " << releaseString() << '.' << revisionNumber() << '.' << buildNumber() << '.'
        << sourceRevisionString() << '\n';
    out << "Variant: Linux x64 " << platformName() << '\n';
    out << "Operating System: " << QTx::hostOperatingSystem() << ' ' << QTx::hostMachine() << '\n';
    out << "Processors: " << QTx::processorCount() << '\n';
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Gives lines such as "Display 0: 1920x1080 (96x96 DPI)"; the resolution is rounded, so 95.6
    // appears as 96.
    for (int i = 0; i < screens.size(); ++i)
        out << "Display " << i << ": " << screens[i]->geometry().width() << 'x' << screens[i]->geometry().height()
            << " (" << qRound(screens[i]->logicalDotsPerInchX()) << 'x' << qRound(screens[i]->logicalDotsPerInchY())
            << " DPI)\n";
    out << "System Files: " << systemStatus << '\n';
    // The list also holds the secret options, so changing just one of those gives "MODIFIED".
    out << "Environment Options: " << (optionLines.isEmpty() ? "OK" : "MODIFIED") << '\n';
    out << "Installed Packages: " << installed << '\n';
    out << "Dump Files: " << dumps.size() << '\n';
    out << "Command Line:";
    // An argument that contains a space is put in quotes, so that it can be told from two
    // arguments: my file is written as "my file".
    for (const QString &word : QCoreApplication::arguments())
        out << (word.contains(QLatin1Char(' ')) ? QStringLiteral(" \"") + word + QLatin1Char('"') : QLatin1Char(' ') + word);
    out << '\n';
    out << "Current Working Directory: " << QTx::currentDirectory() << '\n';
    out << "Current Solution: " << (solution ? system->solutionFileName() : QStringLiteral("NO SOLUTION LOADED")) << '\n';
    if (solution) {
        if (project) {
            out << "Active Project: " << system->projectName(project) << '\n';
            // The processor is the entry the project's "Target" property group selects.
            QString target;
            // The search does not stop at a match, so if several groups had this name the last
            // would count. An empty result leaves the processor line out.
            for (PropertyValueGroupClass *group : system->propertyGroupProperties(project, buildConfiguration()))
                if (group->name() == QLatin1String("Target"))
                    target = system->getPropertyGroupValue(project, buildConfiguration(), group);
            if (!target.isEmpty())
                out << "Target Processor: " << target << '\n';
        } else {
            out << "Active Project: NO ACTIVE PROJECT SELECTED\n";
        }
        out << "Active Build Configuration: " << buildConfiguration() << '\n';
    }
    out << "Installation Date: " << installationDate().toString(Qt::TextDate) << '\n';
    out << "Current Date: " << QDateTime::currentDateTime().toString(Qt::TextDate) << '\n' << '\n';

    // Sections without lines vanish. The package section differs from the two before it: it lists
    // every installed package, those that are "OK" too.
    writeSection(out, "Modified System Files", 25, systemLines);
    writeSection(out, "Modified Environment Options", 29, optionLines);
    writeSection(out, "Installed Packages", 18, packageLines);
    writeSection(out, "Dump Files", 10, dumps);

    // The command lines need a project to build, so without an active one the report ends with the
    // sections above.
    if (solution && project) {
        out << "Build Command Lines\n" << QString(19, QLatin1Char('-')) << '\n';
        ProjectSystemBuilder engine(system);
        ExportBuilder writer(&engine, createDiagnosticParser(), false);
        // The array has one entry, and its length must match the count of 1 given to the build
        // call.
        Builder *builders[1] = {&writer};
        Idler idler;
        const EnvironmentPropertyValue *noUnity =
            settings ? settings->builtinValue(QStringLiteral("Environment/Build/Disable Unity Build")) : nullptr;
        // The two flag values differ in a single bit: 0x40A is 0xA with 0x400 added, used when the
        // setting is on. A missing setting gives 0xA.
        engine.build(project, buildConfiguration(), 1, builders, &idler, noUnity && noUnity->boolValue() ? 0x40A : 0xA,
                     true, false);
        // The builder has gathered its lines during the build, so they are read only after it has
        // returned.
        out << writer.lines.join(QLatin1Char('\n')) << '\n';
    }
    return true;
}

void CorvelWindow::removeAllUserDataClicked()
{
    const QString brand = QString::fromUtf8(corvelBrandingName());
    // The major version goes into the text, so version 5 warns about data shared by all "5.x
    // releases".
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Warning, QString(), QStringLiteral("Removing All User Data"),
        QStringLiteral("<p>All user data will be removed, this includes:  <ul>    <li>Support package files.</li>    "
                       "<li>Environment options.</li>    <li>Downloaded files.</li>  </ul></p><p>Please note that the "
                       "data being removed is shared by all ")
            + QString::number(majorVersion()) + QStringLiteral(".x releases of ") + brand
            + QStringLiteral(".</p><p>This operation cannot be undone, are you certain you want to continue?</p>"),
        3, 4 | 0x100 | 0x200);
    // Only the answer 3 goes on. The solution is asked about second, so a user who declines is not
    // bothered with closing it, and a refusal there still leaves all data in place.
    if (answer != 3 || !canCloseSolution(QStringLiteral("Removing All User Data")))
        return;
    // The contents go first and the directory itself after them; this happens only once both
    // questions have been agreed to.
    QTx::removeDirectoryTree(corvelUserDirectory());
    QTx::removeEmptyDirectory(corvelUserDirectory());
    // This is a notice, not a question: the data is already gone, so the answer is ignored and the
    // program ends in any case.
    CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Shutting down ") + brand,
                          brand + QStringLiteral(" will now shut down"), 1);
    // This only asks the event loop to end, so the function still returns normally to its caller.
    QApplication::quit();
}

// Follows the same pattern as removing the user data, but resets the options in place and starts
// the program again instead of ending it.
void CorvelWindow::restoreDefaultEnvironmentSettingsClicked()
{
    const QString brand = QString::fromUtf8(corvelBrandingName());
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Warning, QString(), QStringLiteral("Restoring Default Environment Options"),
        QStringLiteral("<p>All environment options will be reset to their default value.</p><p>This operation cannot "
                       "be undone, are you certain you want to continue?</p>"),
        3, 4 | 0x100 | 0x200);
    // Both the answer 3 and the consent to close the solution are needed before an option is
    // touched.
    if (answer != 3 || !canCloseSolution(QStringLiteral("Restoring Default Environment Options")))
        return;
    // With no settings object there is nothing to reset, but the notice and the restart still
    // follow.
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        settings->restoreDefaults();
    CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Restarting ") + brand,
                          brand + QStringLiteral(" will now restart"), 1);
    // The restart comes last, after the defaults are back and the notice has been closed.
    restart();
}
