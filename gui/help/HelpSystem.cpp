#include "HelpSystem.h"
#include "HelpContentsWindow.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {
QPointer<HelpSystem> &theHelpSystem()
{
    static QPointer<HelpSystem> system;
    return system;
}
} // namespace

HelpSystem::HelpSystem(QWidget *parent) : QObject(parent), contents(new HelpContentsWindow(parent))
{
    setObjectName(QStringLiteral("help-system"));
    contents->setHelpSystem(this);
    theHelpSystem() = this;
}

HelpSystem::~HelpSystem() = default;

HelpSystem *HelpSystem::current()
{
    return theHelpSystem();
}

void HelpSystem::addContentsFile(const QString &path)
{
    if (!files.contains(path))
        files.append(path);
}

QString HelpSystem::compiledContentsPath(const QString &contentsFile)
{
    const QFileInfo info(contentsFile);
    return info.path() + QLatin1Char('/') + info.baseName() + QStringLiteral(".bin");
}

void HelpSystem::loadCompiledContents(const QString &path, ContentsListViewItem *parent)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_4_0);
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count && !stream.atEnd() && stream.status() == QDataStream::Ok; ++i) {
        QString name, url;
        stream >> name >> url;
        links.append({name, url});
    }
    contents->loadContents(stream, parent, QFileInfo(path).absolutePath());
}

void HelpSystem::initialize()
{
    contents->clearContents();
    for (const QString &file : files) {
        const QString compiled = compiledContentsPath(file);
        if (QFileInfo::exists(compiled))
            loadCompiledContents(compiled, nullptr);
    }
    contents->populatePackages();
}

void HelpSystem::showHelpOnKeyword(const QString &keyword)
{
    contents->showHelpOnKeyword(keyword);
}
