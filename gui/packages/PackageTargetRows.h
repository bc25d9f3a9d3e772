#pragma once
// The rows of a package's "Supported Targets" table from its description's target lists: each run
// of processors (or devices) at one level becomes one row of names separated by ", ", each category
// (or group) a heading row before its members. The names go lower-cased into the keyword list.
#include <QDomNode>
#include <QString>
#include <QStringList>

// "cpu" elements ("name", "alt_name") under "category" elements ("name").
void appendCpuTargetRows(const QDomNode &first, QString &html, QStringList &texts);
// "dev" elements ("name", "alt") under "grp" elements ("name").
void appendDeviceTargetRows(const QDomNode &first, QString &html, QStringList &texts);
// The "Supported Targets" page of a package list's devices: the heading, the rows, the table's end.
QString supportedTargetsPage(const QString &rows);
