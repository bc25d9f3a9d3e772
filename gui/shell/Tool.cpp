#include "Tool.h"

#include <project/elements/ProjectElement.h>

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

void Tool::reset()
{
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
    const QUrl url(location);
    return url.isLocalFile() || url.scheme().isEmpty();
}

bool Tool::matchesFileFilter(const QString &fileName)
{
    const QStringList patterns = fileFilter().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (patterns.isEmpty())
        return true;
    for (const QString &pattern : patterns)
        if (QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).indexIn(fileName) >= 0)
            return true;
    return false;
}

bool Tool::acceptsFile(ProjectElement *file)
{
    return matchesFileFilter(QFileInfo(file->fileName(buildConfiguration)).fileName());
}

void Tool::execute()
{
    if (!clicked.isNull()) {
        runOnFile();
        return;
    }
    if (!projectElement)
        return;
    prepareOutput();
    runOnTree(projectElement);
}

void Tool::runOnTree(ProjectElement *element)
{
    switch (element->kind) {
    case ProjectElement::File:
        if (acceptsFile(element))
            runOnElement(element);
        break;
    case ProjectElement::Folder:
    case ProjectElement::Project:
    case ProjectElement::Solution:
        for (XMLNode *node = element->firstChild; node; node = node->nextSibling)
            if (auto *child = dynamic_cast<ProjectElement *>(node))
                runOnTree(child);
        break;
    default:
        break;
    }
}
