#pragma once
// The IDE-wide store of colour schemes in the order they were added, with the scheme in use; reads
// colour-scheme files ("Corvel_Color_Scheme_File") whose schemes may derive from earlier ones, and
// turns a scheme into the value of the setting "Text Editor/Color Scheme V4" and back.
#include "ColorScheme.h"

#include <QColor>
#include <QList>

class QWidget;

class ColorSchemes
{
public:
    // The one store of the process, empty until the start-up loads the installation's file.
    static ColorSchemes &instance();

    // Appends the file's schemes. False, with one logged error and nothing added, when the file
    // cannot be read, does not parse or is of another document type.
    bool loadFile(const QString &path);
    // The first scheme of the name, copied into `scheme`; false, leaving it untouched, when there is none
    // or the name is empty.
    bool findScheme(const QString &name, ColorScheme &scheme) const;
    void append(const ColorScheme &scheme) { list.append(scheme); }
    const QList<ColorScheme> &schemes() const { return list; }

    // The scheme the theme names, else the first fallback scheme, else the first one not hidden,
    // else an empty scheme.
    ColorScheme defaultScheme() const;
    // The setting's scheme; entries it lacks come from the default scheme, and `usedDefault` (when
    // given) then tells the caller to store the completed value.
    ColorScheme decodeColorScheme(const QStringList &value, bool *usedDefault) const;
    // The name and one "effect,foreground,background" text per entry.
    static QStringList encodeColorScheme(const ColorScheme &scheme);

    void setCurrentScheme(const ColorScheme &scheme) { current = scheme; }
    const ColorScheme &currentScheme() const { return current; }
    // The scheme in use's default text colour, else the widget palette's text colour.
    static QColor textColor(const QWidget *widget);
    void setThemeSchemeName(const QString &name) { themeName = name; }
    const QString &themeSchemeName() const { return themeName; }

private:
    QList<ColorScheme> list;
    ColorScheme current;
    QString themeName;
};

// The start-up's name for reading a colour-scheme file into the store.
inline bool loadColorSchemes(ColorSchemes &schemes, const QString &fileName)
{
    return schemes.loadFile(fileName);
}
