#pragma once
// The web views' URL content overrides: a request for a local URL that matches a registered wildcard
// pattern gets the registered text instead of the file (the theme's style sheets).
#include <QString>

namespace UrlOverrides {

// A later text for the same pattern replaces the earlier one.
void registerOverride(const QString &pattern, const QString &text);
// The text of the first pattern that matches the whole URL; false when none does.
bool lookup(const QString &url, QString &text);
void clear();

} // namespace UrlOverrides

// The program-wide HTML style sheet of the web views; empty until the start-up's theme step sets it.
QString htmlStyleSheet();
void setHtmlStyleSheet(const QString &text);
