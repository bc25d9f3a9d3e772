#include "CorvelWindow.h"

#include "WindowLookups.h"

#include <gui/progress/CorvelProgressBar.h>
#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <base/xml/BoundedDomContent.h>
#include <editor/disassembly/DisassemblyCodeEdit.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/widget/CodeEdit.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/packages/PackageSystem.h>
#include <gui/ribbon/FluentRibbon.h>
#include <gui/shell/KeyboardMapDialog.h>
#include <ide/buildlog/BuildLogWidget.h>
#include <ide/buildlog/DiagnosticTextLogWidget.h>
#include <ide/options/EnvironmentOptionsDialog.h>
#include <ide/output/OutputWindow.h>
#include <ide/sourcecontrol/SourceCodeControlSystem.h>
#include <project/StandardProjectSystem.h>
#include <settings/BackupFiles.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentSettings.h>

#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QTextStream>

namespace {

// The status-bar fields in the order their actions are switched.
struct StatusField {
    const char *setting;
    QWidget *widget;
    const char *action;
};

bool keyIs(const QString &key, const char *name)
{
    return key == QLatin1String(name);
}

void setLogHighlightLinks(OutputWindow *output, const QString &page, bool on)
{
    if (auto *log = output ? qobject_cast<BuildLogWidget *>(output->findPage(page)) : nullptr)
        log->textView()->setHighlightLinks(on);
}

} // namespace

void CorvelWindow::settingChanged(const QString &key, const QString &, const QString &)
{
    if (!changedSettings.contains(key))
        changedSettings.append(key);

    if (keyIs(key, "Environment/General/Large Icons")) {
        updateLargeIcons();
    } else if (keyIs(key, "Environment/General/Ribbon/Show")) {
        const bool shown = windowSettingOn("Environment/General/Ribbon/Show");
        if (ribbon)
            ribbon->setVisible(shown);
        if (const QIcon *icon = iconPixmap(shown ? QStringLiteral("Collapse") : QStringLiteral("Expand")))
            toggleRibbonButton->setIcon(*icon);
        toggleRibbonButton->setToolTip(shown ? QStringLiteral("Minimize the ribbon") : QStringLiteral("Expand the ribbon"));
    } else if (keyIs(key, "Environment/Language Server/Enable Debugging")) {
        for (LanguageServer::Server *server : languageServers)
            server->setLogLevel(languageServerDebugLevel());
    } else if (keyIs(key, "Text Editor/Show Diagnostics") || keyIs(key, "Text Editor/Show Inline Diagnostics")) {
        for (CodeEdit *edit : codeEditors)
            edit->updateDiagnosticsVisibility();
    } else if (keyIs(key, "Text Editor/Highlight References")) {
        for (CodeEdit *edit : codeEditors)
            edit->refreshReferenceHighlights();
    } else if (keyIs(key, "Text Editor/Formatting Style")) {
        if (EnvironmentPropertyValue *options = environmentSetting(QStringLiteral("Text Editor/Formatting Options")))
            options->setValue(formattingStyleOptions(windowSettingText("Text Editor/Formatting Style"))
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts));
    } else if (keyIs(key, "Text Editor/Formatting Options")) {
        writeClangFormatStyle(clangFormatStylePath());
    } else if (keyIs(key, "Text Editor/Use .clang-format File") ||
               keyIs(key, "Environment/Language Server/Additional clangd Options")) {
        restartLanguageServer(1, true);
    } else if (keyIs(key, "Environment/Build Log/Highlight Links")) {
        setLogHighlightLinks(outputWindow, QStringLiteral("&Build"),
                             windowSettingOn("Environment/Build Log/Highlight Links", true));
    } else if (keyIs(key, "Environment/Target Log/Highlight Links")) {
        setLogHighlightLinks(outputWindow, QStringLiteral("&Target"),
                             windowSettingOn("Environment/Target Log/Highlight Links", true));
    }

    if (key.startsWith(QLatin1String("Environment/Status Bar"))) {
        const bool shown = windowSettingOn("Environment/Status Bar", true);
        corvelStatusBar->setVisible(shown);
        if (Q3Action *toggle = registeredAction("ToggleStatusBar"))
            toggle->setOn(shown);
    }
    if (key.startsWith(QLatin1String("Environment/General/Status Bar")))
        applyStatusBarFields();
    if (keyIs(key, "Text Editor/Color Scheme V4"))
        updateColorScheme();
    if (keyIs(key, "Text Editor/Backup File Depth"))
        setBackupFileDepth(windowSettingInt("Text Editor/Backup File Depth"));
    // A provider may own options under any name its list gives them.
    SourceCodeControlSystem::instance().settingChanged(key);
    if (key.startsWith(QLatin1String("Environment/Debugger/Disassembly")))
        if (auto *disassembly = dynamic_cast<DisassemblyCodeEdit *>(findCodeEditByTitle(QStringLiteral("disassembly"), 2)))
            disassembly->refreshDisassembly();
    if (keyIs(key, "Environment/Internet/HTTP Proxy Port") || keyIs(key, "Environment/Internet/HTTP Proxy Server")) {
        if (windowSettingOn("Environment/Internet/RSS Update"))
            updateFeeds();
        PackageSystem::instance().refreshPackageList();
        refreshReleaseUpdateAvailableIcon();
    } else if (keyIs(key, "Environment/Internet/RSS Update")) {
        if (windowSettingOn("Environment/Internet/RSS Update"))
            updateFeeds();
    } else if (keyIs(key, "Environment/Internet/Check Packages")) {
        PackageSystem::instance().refreshPackageList();
    } else if (keyIs(key, "Environment/Internet/Check Updates")) {
        refreshReleaseUpdateAvailableIcon();
    }
    if (keyIs(key, "Environment/Application Monospace Font") || keyIs(key, "Environment/Application Main Font") ||
        keyIs(key, "Environment/Qt Style Sheet"))
        restartRequired = true;
    if (keyIs(key, "Environment/Corvel Theme"))
        if (EnvironmentSettings *settings = EnvironmentSettings::current())
            if (windowSettingText("Environment/Active Corvel Theme") != settings->colorThemeName())
                restartRequired = true;
    if (keyIs(key, "Environment/Macros/Global Macros") && macroTable) {
        macroTable->loadGlobalMacros(windowSettingList("Environment/Macros/Global Macros"));
        if (currentProjectSystem && currentProjectSystem->solution)
            currentProjectSystem->invalidateElementCaches(currentProjectSystem->solution, buildConfiguration());
    }
    if (keyIs(key, "Environment/Environment Variables"))
        if (EnvironmentSettings *settings = EnvironmentSettings::current())
            settings->applyEnvironmentVariables();
    if (keyIs(key, "Environment/System Macros From Environment Variables") && macroTable)
        macroTable->importEnvironmentVariables(windowSettingList("Environment/System Macros From Environment Variables"));
}

void CorvelWindow::applyStatusBarFields()
{
    // The fields are shown in the bar's own order, their actions switched in the menu's.
    const StatusField fields[] = {
        {"Environment/General/Status Bar/Show Target", targetDeviceLabel, "ToggleTargetDeviceStatus"},
        {"Environment/General/Status Bar/Show Insert Mode", insertOverwriteLabel, "ToggleInsertOverwriteStatus"},
        {"Environment/General/Status Bar/Show Caret Pos", caretPositionLabel, "ToggleCaretPositionStatus"},
        {"Environment/General/Status Bar/Show Build Status", buildStatusLabel, "ToggleBuildStatus"},
        {"Environment/General/Status Bar/Show Read Only", readOnlyLabel, "ToggleReadOnlyStatus"},
        {"Environment/General/Status Bar/Show Time", timeLabel, "ToggleTimeStatus"},
    };
    const StatusField *actionOrder[] = {&fields[0], &fields[3], &fields[1], &fields[2], &fields[4], &fields[5]};
    for (const StatusField &field : fields)
        setVisible(field.widget, windowSettingOn(field.setting, true));
    const bool grip = windowSettingOn("Environment/General/Status Bar/Show Size Grip", true);
    if (!isMaximized())
        corvelStatusBar->setSizeGripEnabled(grip);
    for (const StatusField *field : actionOrder)
        if (Q3Action *action = registeredAction(field->action))
            action->setOn(windowSettingOn(field->setting, true));
    if (Q3Action *action = registeredAction("ToggleStatusBarSizeGrip"))
        action->setOn(grip);
    corvelStatusBar->update();
}

EnvironmentOptionsDialog *CorvelWindow::createEnvironmentOptionsDialog()
{
    return new EnvironmentOptionsDialog(this);
}

void CorvelWindow::runEnvironmentOptionsDialog(const QString *page)
{
    std::unique_ptr<EnvironmentOptionsDialog> dialog(createEnvironmentOptionsDialog());
    dialog->setWindowIcon(QIcon());
    if (page)
        dialog->showPage(*page);
    else
        dialog->showLastPage();
    dialog->exec();
}

void CorvelWindow::viewEnvironmentOptionsDialog(const QString &page)
{
    runEnvironmentOptionsDialog(&page);
}

void CorvelWindow::viewEditorProperties()
{
    viewEnvironmentOptionsDialog(QStringLiteral("Text Editor"));
}

void CorvelWindow::toolOptionsClicked()
{
    restartRequired = false;
    reloadRequired = false;
    clearChangedSettings();
    runEnvironmentOptionsDialog(nullptr);
    applyChangedSettings();
    const QString product = QString::fromLatin1(corvelBrandingName());
    // Yes and No; No is the default and the escape answer.
    const int noByDefault = 4 | 0x100 | 0x200;
    if (restartRequired &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Restart Required"),
                              QStringLiteral("<p>") + product +
                                  QStringLiteral(" needs to be restarted in order for the setting changes to take "
                                                 "effect.</p><p>Do you want to restart now?</p>"),
                              3, noByDefault) == 3 &&
        canCloseSolution(QStringLiteral("Restarting"))) {
        HistoryManager::saveAll();
        if (EnvironmentSettings *settings = EnvironmentSettings::current())
            settings->saveSettings();
        restart();
    }
    if (reloadRequired &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Reload Required"),
                              QStringLiteral("<p>") + product +
                                  QStringLiteral(" needs the project to be reloaded in order for the setting changes "
                                                 "to take effect.</p><p>Do you want to reload now?</p>"),
                              3, noByDefault) == 3)
        reloadProject();
}

void CorvelWindow::keyboardMapClicked()
{
    auto *dialog = new KeyboardMapDialog(this);
    dialog->exec();
    delete dialog;
}

void CorvelWindow::updateColorScheme()
{
    EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Text Editor/Color Scheme V4"));
    ColorSchemes &schemes = ColorSchemes::instance();
    bool usedDefault = false;
    schemes.setCurrentScheme(schemes.decodeColorScheme(value ? value->stringListValue() : QStringList(), &usedDefault));
    if (usedDefault && value)
        value->setValue(ColorSchemes::encodeColorScheme(schemes.currentScheme()));
    // A bar showing progress now takes the new scheme's colour, not only at its next step.
    if (progressBar)
        progressBar->update();
    emit colorSchemeUpdated();
}

QString CorvelWindowFormattingStyles::clangFormatStylePath()
{
    return corvelUserDirectory() + QStringLiteral("/corvel-clang-format.yaml");
}

bool CorvelWindowFormattingStyles::writeClangFormatStyle(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "# This file is automatically generated - do not edit. To use your own\n"
           "# .clang-format file, set the 'Text Editor > Use .clang-format File'\n"
           "# environment option to 'Yes'.\n";
    for (const QString &line : windowSettingList("Text Editor/Formatting Options", true))
        out << line << '\n';
    out.flush();
    return file.error() == QFile::NoError;
}

QString CorvelWindowFormattingStyles::formattingStyleOptions(const QString &styleName)
{
    QFile file(QTx::installDirectory() + QStringLiteral("/bin/styles.xml"));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !setBoundedDomContent(document, &file))
        return QString();
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            break;
        const QDomElement style = node.toElement();
        if (style.attribute(QStringLiteral("name")) == styleName)
            return style.attribute(QStringLiteral("options"));
    }
    return QString();
}

QStringList CorvelWindowFormattingStyles::languageServerArguments(int id)
{
    if (id != 1)
        return {};
    const QString style = windowSettingOn("Text Editor/Use .clang-format File")
                              ? QStringLiteral("--style=file")
                              : QStringLiteral("--style=file:") + clangFormatStylePath();
    return QStringList{style} + windowSettingList("Environment/Language Server/Additional clangd Options");
}

void CorvelWindow::restartLanguageServer(int id, bool newArguments)
{
    LanguageServer::Server *server = languageServerById(id);
    if (!server)
        return;
    if (newArguments)
        server->setArguments(startableServerArguments(serverPrograms.value(id), id));
    // The client starts the ended process again with its current arguments.
    server->exit();
}

CodeEdit *CorvelWindow::findCodeEditByTitle(const QString &title, int kind)
{
    for (CodeEdit *edit : codeEdits())
        if (edit->windowTitle() == title && edit->editorKind() == kind)
            return edit;
    return nullptr;
}
