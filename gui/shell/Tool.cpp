/*
 * Runs a command on one clicked file or on the files below a project element, and logs the latter
 * run. A tool holds a bookmark or an element, since setBookmark() and setElement() each drop the
 * other before they refresh the enabled state. execute() hands a bookmark to runOnFile();
 * otherwise it goes through confirmRun() and prepareOutput(), counts the files for the progress
 * and lets runOnTree() call runOnElement() for each file that is built and passes the filter. It
 * also works when there is no log.
 */
#include "Tool.h"
#include "ToolHost.h"

#include <build/builders/ToolCorvelBuilder.h>
#include <build/log/BuildLog.h>
#include <build/diagnostics/StandardDiagnosticParser.h>
#include <build/log/BuildLogItem.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/groups/ShellHost.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegExp>
#include <QUrl>

Tool::Tool(QObject *parent, const char *name) : CorvelAction(parent, name, false)
{
    connect(this, SIGNAL(activated()), this, SLOT(execute()));
}

Tool::Tool(const QPixmap &pixmap, QObject *parent, const char *name) : CorvelAction(pixmap, parent, name, false)
{
    connect(this, SIGNAL(activated()), this, SLOT(execute()));
}

Tool::~Tool() = default;

void Tool::setBookmark(const Bookmark &b)
{
    clicked = b;
    projectElement = nullptr;
    buildConfiguration.clear();
    updateEnabled();
}

void Tool::setElement(ProjectElement *element, const QString &configuration)
{
    clicked = Bookmark();
    projectElement = element;
    buildConfiguration = configuration;
    updateEnabled();
}

void Tool::clearElement()
{
    // The bookmark is left alone, so the tool stays enabled if that still names a usable file.
    projectElement = nullptr;
    buildConfiguration = QString();
    updateEnabled();
}

void Tool::updateEnabled()
{
    // The enabled setter changes nothing and announces nothing when the state stays.
    setEnabled(isApplicable());
}

bool Tool::isApplicable()
{
    if (projectElement)
        return true;
    const QString location = clicked.url();
    if (location.isEmpty())
        return false;
    // A file: URL or a path without a scheme will do; an http: address won't.
    const QUrl url(location);
    return url.isLocalFile() || url.scheme().isEmpty();
}

bool Tool::matchesFileFilter(const QString &fileName)
{
    // Patterns are separated by semicolons and one match is enough: "*.c;*.h" takes "main.h" but
    // not "MAIN.H", as case counts. An empty filter takes every file, while one of nothing but
    // semicolons has no patterns and takes none.
    const QString filter = fileFilter();
    if (filter.isEmpty())
        return true;
    for (const QString &pattern : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).indexIn(fileName) >= 0)
            return true;
    return false;
}

bool Tool::acceptsFile(ProjectElement *file)
{
    // The file's name can depend on the configuration; the filter sees it without its directory.
    return matchesFileFilter(QFileInfo(file->fileName(buildConfiguration)).fileName());
}

bool Tool::isBuilt(ProjectElement *file, const QString &configuration)
{
    // A tree read without a project system has no options, so nothing in it is excluded.
    return !file->projectSystem || file->projectSystem->isIncludedInBuild(file, configuration);
}

// Counts files only and doesn't look below a file. A folder of three files, one excluded from the
// build and one refused by the filter, gives 1.
int Tool::countItems(ProjectElement *element)
{
    if (element->kind == ProjectElement::File)
        return isBuilt(element, buildConfiguration) && acceptsFile(element) ? 1 : 0;
    int count = 0;
    for (XMLNode *node = element->firstChild; node; node = node->nextSibling)
        if (auto *child = dynamic_cast<ProjectElement *>(node))
            count += countItems(child);
    return count;
}

bool Tool::confirmRun()
{
    // Without an element of its own the tool takes the current one and keeps it. execute() relies
    // on projectElement not being null after a true result.
    if (!projectElement) {
        projectElement = ShellHost::current()->currentProjectElement();
        buildConfiguration = ShellHost::current()->activeBuildConfiguration();
    }
    if (!projectElement)
        return false;
    if (!confirmsLargeRuns())
        return true;
    const int count = countItems(projectElement);
    // 19 items run unasked, 20 bring up the question. Cancel is both the default and the escape
    // answer, so a large run needs a deliberate Ok.
    if (count <= 19)
        return true;
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, QStringLiteral("Tool"),
                                 QStringLiteral("Confirm tool execution"),
                                 QStringLiteral("This action will run on at least %1 items.  Proceed?").arg(count),
                                 CorvelDialog::Ok,
                                 CorvelDialog::Cancel | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton)
           == CorvelDialog::Ok;
}

void Tool::preparePage(const QString &name)
{
    // The log is made and registered once, under the name of the first call, and later runs clear
    // and reuse it; a tool should therefore pass the same name each time.
    if (!log) {
        // The page refers to the log, so the log goes with the window, after the Output window.
        log = new BuildLog(parent() ? parent() : this);
        log->setDiagnosticParser(new StandardDiagnosticParser);
        ToolHost::current()->registerLog(name, log);
    }
    log->clear();
    ToolHost::current()->showLog(name);
}

void Tool::execute()
{
    if (!clicked.isNull()) {
        runOnFile();
        return;
    }
    if (!confirmRun())
        return;
    prepareOutput();
    itemCount = 0;
    stepsDone = 0;
    // Reset so that a run which opens no group doesn't end with the group of the run before.
    groupItem = nullptr;
    const QDateTime start = QDateTime::currentDateTime();
    // Held locally, so the run keeps to this element even if the tool is given another one
    // meanwhile.
    ProjectElement *element = projectElement;
    const bool tree = element->kind == ProjectElement::Solution || element->kind == ProjectElement::Project
                      || element->kind == ProjectElement::Folder;
    if (log && tree) {
        itemCount = countItems(element);
        groupItem = log->beginGroup(message + QStringLiteral(" '") + StandardProjectSystem::getElementName(element, false)
                                        + QStringLiteral("' in configuration '") + buildConfiguration
                                        + QLatin1Char('\''),
                                    0x10024000);
        BuildLogItem::setProgressTotal(groupItem, itemCount);
    } else if (log && element->kind == ProjectElement::File) {
        groupItem = log->beginGroup(message, 0);
    }
    runOnTree(element);
    if (!log)
        return;
    if (groupItem)
        log->endGroup(QString(), QString());
    // simplified() removes the space left at the end when message is empty.
    log->addSuccess((QStringLiteral("Finished ") + message).simplified(), 0x426000, start, stepsDone);
    log->showFirstItem();
}

void Tool::runOnTree(ProjectElement *element)
{
    switch (element->kind) {
    case ProjectElement::File: {
        // The run goes by the configuration the IDE builds now, the count by the tool's own.
        QString configuration = ShellHost::current()->activeBuildConfiguration();
        // The tool's own configuration steps in when the IDE has no active one.
        if (configuration.isEmpty())
            configuration = buildConfiguration;
        if (isBuilt(element, configuration) && acceptsFile(element))
            runOnElement(element);
        break;
    }
    case ProjectElement::Folder:
    case ProjectElement::Project:
    case ProjectElement::Solution:
        for (XMLNode *node = element->firstChild; node; node = node->nextSibling)
            if (auto *child = dynamic_cast<ProjectElement *>(node))
                runOnTree(child);
        break;
    // Elements of other kinds are skipped together with what is below them.
    default:
        break;
    }
}
