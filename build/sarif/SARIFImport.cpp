#include "SARIFImport.h"
#include "JSONAccessors.h"
#include "SARIFLog.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
const QString escape = QStringLiteral("\x1b[");

// The member at a path below an object's members when it has the expected type; a member of
// another type reads as missing, as a compiler that wrote something else there meant nothing by it.
const JSON::Value *member(const JSON::ObjectMap &object, const QString &path, JSON::ValueType type)
{
    QString rest;
    const JSON::Value *found = JSON::lookupMember(object, path, rest);
    if (found && !rest.isEmpty())
        found = found->find(rest);
    return found && found->type() == type ? found : nullptr;
}

// A region number truncated toward zero; 0 when missing, of the wrong type or beyond int.
int regionNumber(const JSON::ObjectMap &region, const QString &name)
{
    const JSON::Value *number = member(region, name, JSON::Number);
    if (!number)
        return 0;
    const double value = std::trunc(number->toNumber());
    return std::isfinite(value) && std::fabs(value) <= 2147483647.0 ? int(value) : 0;
}
}

SARIFImport::SARIFImport(const QString &directory) : directory(directory) {}

int SARIFImport::kindOfLevel(const QString &level)
{
    if (level == QLatin1String("warning"))
        return 3;
    if (level == QLatin1String("error"))
        return 4;
    if (level == QLatin1String("note"))
        return 2;
    return 0;
}

QString SARIFImport::filePath(const QString &uri) const
{
    QString path = uri;
    if (path.startsWith(QLatin1String("file://")))
        path = path.mid(7);
    else if (path.contains(QRegExp(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"))))
        return path; // another scheme names no local file; it stays as written
    // Compilers name their files relative to the directory they ran in, as their text output does.
    if (QFileInfo(path).isRelative())
        path = directory + QLatin1Char('/') + path;
    return QDir::cleanPath(path);
}

void SARIFImport::read(const QString &text, const ResultHandler &result) const
{
    const SARIF::Log log(text);
    const JSON::Value *results = member(log.toObject(), QStringLiteral("runs[0]results"), JSON::Array);
    if (!results)
        return;
    Bookmark bookmark;
    const JSON::ArrayVector &items = results->toArray();
    for (int i = 0; i < items.size(); ++i) {
        const JSON::Value &item = *items[i];
        // Read as an object, anything else has no message.
        if (!item.isObject())
            continue;
        const JSON::ObjectMap &members = item.toObject();
        const JSON::Value *message = member(members, QStringLiteral("message.text"), JSON::String);
        if (!message)
            continue;
        const JSON::Value *levelValue = member(members, QStringLiteral("level"), JSON::String);
        const JSON::Value *ruleValue = member(members, QStringLiteral("ruleId"), JSON::String);
        const QString level = levelValue ? levelValue->toString() : QString();
        const QString rule = ruleValue ? ruleValue->toString() : QString();
        bookmark.setKind(kindOfLevel(level));
        bookmark.setTitle(message->toString());
        QString shown = escape + QStringLiteral("1m") + level + escape + QStringLiteral("22m: ") + message->toString();
        const JSON::ObjectMap &location = JSON::memberObject(members, QStringLiteral("locations[0]physicalLocation"));
        if (JSON::isNullObject(location)) {
            bookmark.setUrl(QString());
            bookmark.setLine(-1);
            bookmark.setColumn(-1);
            bookmark.setLength(0);
        } else {
            const JSON::Value *uri = member(location, QStringLiteral("artifactLocation.uri"), JSON::String);
            const JSON::Value *regionValue = member(location, QStringLiteral("region"), JSON::Object);
            const JSON::ObjectMap &region = regionValue ? regionValue->toObject() : JSON::emptyObject;
            const QString uriText = uri ? uri->toString() : QString();
            bookmark.setUrl(uriText.isEmpty() ? QString() : filePath(uriText));
            bookmark.setLine(regionNumber(region, QStringLiteral("startLine")));
            bookmark.setColumn(regionNumber(region, QStringLiteral("startColumn")));
            const qint64 span = qint64(regionNumber(region, QStringLiteral("endColumn"))) - bookmark.column();
            bookmark.setLength(int(std::max<qint64>(std::min<qint64>(span, 2147483647), -2147483647)));
        }
        if (!rule.isEmpty() && rule != level)
            shown += QLatin1Char(' ') + escape + QStringLiteral("3m[") + rule + QLatin1Char(']');
        result(shown, bookmark);
    }
}
