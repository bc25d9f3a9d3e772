#pragma once
// The start-up's style step: the IDE's widget style, the user-interface theme chosen from the
// installation's theme list, and what the theme gives (application style sheet, palette, web and icon
// style sheets, icon variant, the editor colour scheme that belongs to it).
#include <QMap>
#include <QString>

class QColor;
class QPalette;

// Once, after the colour schemes are loaded and before the fonts are applied; skipped with "-nostyle".
void setUpCorvelTheme(const QString &installationRoot);
// Solid brushes of the colour for the roles in every colour group.
void setPaletteColor(QPalette &palette, const QString &macro, const QColor &color);
// The theme macro map that the style sheets are expanded with.
QMap<QString, QString> &themeMacros();
