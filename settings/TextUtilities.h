#pragma once
// Small normalisations of path and line texts, for comparing paths and reading tool files, and
// the tab expansion of shown lines.
#include <QString>

// Runs of "/" become one, and one leading and one trailing "/" are dropped: "//a///b/" is "a/b".
void normaliseSlashes(QString &text);
// Only blanks and line feeds, and only at the two ends; tabs and carriage returns stay.
QString trimSpacesAndNewlines(const QString &text);
// Every tab becomes the blanks up to the next multiple of the width (at least 1) after its column,
// counted from the start column; a text without a tab comes back unchanged.
QString expandTabs(const QString &text, int width, int startColumn);
