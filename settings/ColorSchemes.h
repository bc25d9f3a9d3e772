#pragma once
// The IDE-wide store of colour schemes in the order they were added, with the active scheme; reads
// colour-scheme files ("Corvel_Color_Scheme_File") whose schemes may derive from earlier ones.
#include "ColorScheme.h"

#include <QList>

class ColorSchemes
{
public:
    // Appends the file's schemes. False, with one logged error and nothing added, when the file
    // cannot be read, does not parse or is of another document type.
    bool loadFile(const QString &path);
    // The first scheme of the name, copied into `scheme`; false, leaving it untouched, when there is none.
    bool findScheme(const QString &name, ColorScheme &scheme) const;
    void addScheme(const ColorScheme &scheme) { schemes.append(scheme); }
    const QList<ColorScheme> &allSchemes() const { return schemes; }

    // The scheme of the active name, else the first fallback scheme, else the first one not hidden,
    // else an empty scheme.
    void setActiveSchemeName(const QString &name);
    const QString &activeSchemeName() const { return activeName; }
    const ColorScheme &activeScheme() const { return active; }
    void resolveActiveScheme();

private:
    QList<ColorScheme> schemes;
    ColorScheme active;
    QString activeName;
};
