#pragma once
// cmake's own reading of a CMake file, for comparing with what the suite reads or writes: the
// values each target command gave the target "app", from the code model of cmake's file API.
#include <project/buildfiles/tests/PeerProgram.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <gtest/gtest.h>

inline QJsonObject readJson(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// cmake's own reading of the target "app": for each target command, the values it added, taken
// from the code model of the file API.
inline QMap<QString, QStringList> cmakeCodeModel(const QString &source, const QString &build,
                                                  const QStringList &options = {})
{
    QDir().mkpath(build + "/.cmake/api/v1/query");
    QFile(build + "/.cmake/api/v1/query/codemodel-v2").open(QIODevice::WriteOnly);
    PeerResult cmake = runPeerProgram("cmake", QStringList{"-S", source, "-B", build, "-G", "Ninja"} + options, build);
    EXPECT_EQ(cmake.exitCode, 0) << cmake.errors.constData();
    QString reply = build + "/.cmake/api/v1/reply/";
    QStringList indexes = QDir(reply).entryList({"index-*.json"});
    EXPECT_EQ(indexes.size(), 1);
    if (indexes.isEmpty())
        return {};
    QJsonObject index = readJson(reply + indexes.first());
    QJsonObject model = readJson(reply + index["reply"].toObject()["codemodel-v2"].toObject()["jsonFile"].toString());
    QJsonObject target;
    for (const QJsonValue &entry : model["configurations"].toArray().first().toObject()["targets"].toArray()) {
        if (entry.toObject()["name"].toString() == "app")
            target = readJson(reply + entry.toObject()["jsonFile"].toString());
    }
    QJsonObject graph = target["backtraceGraph"].toObject();
    auto commandOf = [&](const QJsonObject &item) {
        QJsonObject node = graph["nodes"].toArray().at(item["backtrace"].toInt()).toObject();
        return node.contains("command") ? graph["commands"].toArray().at(node["command"].toInt()).toString()
                                        : QString();
    };
    QMap<QString, QStringList> values;
    auto take = [&](const QJsonArray &items, const char *key) {
        for (const QJsonValue &item : items)
            values[commandOf(item.toObject())].append(item.toObject()[key].toString());
    };
    take(target["sources"].toArray(), "path");
    QJsonObject group = target["compileGroups"].toArray().first().toObject();
    take(group["defines"].toArray(), "define");
    take(group["includes"].toArray(), "path");
    take(group["compileCommandFragments"].toArray(), "fragment");
    return values;
}
