#pragma once
// File-filter definitions: a description, "|" and suffixes separated by ";" ("C files|c;h").
#include <QString>
#include <QStringList>

QString fileFilterDescription(const QString &definition);
QString fileFilterSuffixes(const QString &definition);
QStringList fileFilterSuffixList(const QString &definition);
// "*.c *.h" for the suffixes c;h and a blank separator.
QString fileFilterPatterns(const QString &definition, const QString &separator);
