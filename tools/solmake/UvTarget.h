#pragma once
// One target of a uVision project: the option elements it is read from and the texts solmake
// converts (definitions, include path, kind and place of output).
#include <QDomElement>
#include <QString>

class UvProject;

struct UvTarget {
    UvTarget(const QDomElement &target, UvProject &project);

    QDomElement element;
    QDomElement targetOption;
    QDomElement commonOption;
    QDomElement armOptions;
    QDomElement cOptions;
    QDomElement cControls;
    // List texts, one item per definition.
    QString cDefinitions;
    QString cUndefinitions;
    // Relative to "$(ProjectDir)".
    QString cIncludePath;
    QString createExecutable;
    QString outputDirectory;
    QString outputName;
    UvProject &project;
};

// Each part of a ";" list as "$(ProjectDir)" or "$(ProjectDir)/part".
QString projectRelativePathList(const QString &paths);
// The definitions of a Define or Undefine field, which commas and blanks separate outside double
// quotes (NAME="a b" is one), as a list text.
QString definitionList(const QString &field);
