#pragma once
// The words of a line as the column-tidy command lines them up: quoted runs and a trailing "//"
// comment stay whole.
#include <QStringList>

QStringList columnTidyTokens(const QString &line);
