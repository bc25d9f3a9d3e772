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
// another type is reported.
const JSON::Value *member(const JSON::ObjectMap &object, const QString &path, JSON::ValueType type,
                          const QString &where, const SARIFImport::WarningHandler &warning)
{
    QString rest;
    const JSON::Value *found = JSON::lookupMember(object, path, rest);
    if (found && !rest.isEmpty())
        found = found->find(rest);
    if (!found)
        return nullptr;
    if (found->type() != type) {
        warning(QStringLiteral("SARIF log: %1 \"%2\" has the wrong type and is skipped").arg(where, path));
        return nullptr;
    }
    return found;
}

// A region number truncated toward zero, kept within int; 0 when missing or of the wrong type.
int regionNumber(const JSON::ObjectMap &region, const QString &name, const QString &where,
                 const SARIFImport::WarningHandler &warning)
{
    const JSON::Value *number = member(region, name, JSON::Number, where, warning);
    if (!number)
        return 0;
    const double value = std::trunc(number->toNumber());
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) {
        warning(QStringLiteral("SARIF log: %1 \"%2\" is out of range and is skipped").arg(where, name));
        return 0;
    }
    return int(value);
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

void SARIFImport::read(const QString &text, const ResultHandler &result, const WarningHandler &warning) const
{
    const SARIF::Log log(text);
    const JSON::Value *results =
        member(log.toObject(), QStringLiteral("runs[0]results"), JSON::Array, QStringLiteral("log"), warning);
    if (!results)
        return;
    Bookmark bookmark;
    const JSON::ArrayVector &items = results->toArray();
    for (int i = 0; i < items.size(); ++i) {
        const QString where = QStringLiteral("result %1").arg(i);
        const JSON::Value &item = *items[i];
        if (!item.isObject()) {
            warning(QStringLiteral("SARIF log: %1 is not an object and is skipped").arg(where));
            continue;
        }
        const JSON::ObjectMap &members = item.toObject();
        const JSON::Value *message = member(members, QStringLiteral("message.text"), JSON::String, where, warning);
        if (!message)
            continue;
        const JSON::Value *levelValue = member(members, QStringLiteral("level"), JSON::String, where, warning);
        const JSON::Value *ruleValue = member(members, QStringLiteral("ruleId"), JSON::String, where, warning);
        const QString level = levelValue ? levelValue->toString() : QString();
        const QString rule = ruleValue ? ruleValue->toString() : QString();
        bookmark.setKind(kindOfLevel(level));
        bookmark.setTitle(message->toString());
        QString shown = escape + QStringLiteral("1m") + level + escape + QStringLiteral("22m: ") + message->toString();
        const JSON::ObjectMap &location = JSON::memberObject(members, QStringLiteral("locations[0]physicalLocation"));
        if (JSON::isNullObject(location)) {
            // A result without a location is no fault; a location of another type is reported.
            if (member(members, QStringLiteral("locations"), JSON::Array, where, warning))
                member(members, QStringLiteral("locations[0]physicalLocation"), JSON::Object, where, warning);
            bookmark.setUrl(QString());
            bookmark.setLine(-1);
            bookmark.setColumn(-1);
            bookmark.setLength(0);
        } else {
            const JSON::Value *uri =
                member(location, QStringLiteral("artifactLocation.uri"), JSON::String, where, warning);
            const JSON::Value *regionValue = member(location, QStringLiteral("region"), JSON::Object, where, warning);
            const JSON::ObjectMap &region = regionValue ? regionValue->toObject() : JSON::emptyObject;
            const QString uriText = uri ? uri->toString() : QString();
            bookmark.setUrl(uriText.isEmpty() ? QString() : filePath(uriText));
            bookmark.setLine(regionNumber(region, QStringLiteral("startLine"), where, warning));
            bookmark.setColumn(regionNumber(region, QStringLiteral("startColumn"), where, warning));
            const qint64 span =
                qint64(regionNumber(region, QStringLiteral("endColumn"), where, warning)) - bookmark.column();
            bookmark.setLength(int(std::max<qint64>(std::min<qint64>(span, 2147483647), -2147483647)));
        }
        if (!rule.isEmpty() && rule != level)
            shown += QLatin1Char(' ') + escape + QStringLiteral("3m[") + rule + QLatin1Char(']');
        result(shown, bookmark);
    }
}
