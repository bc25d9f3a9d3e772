#pragma once
// Small normalisations of path and line texts, for comparing paths and reading tool files.
#include <QString>

// Runs of "/" become one, and one leading and one trailing "/" are dropped: "//a///b/" is "a/b".
void normaliseSlashes(QString &text);
// Only blanks and line feeds, and only at the two ends; tabs and carriage returns stay.
QString trimSpacesAndNewlines(const QString &text);
