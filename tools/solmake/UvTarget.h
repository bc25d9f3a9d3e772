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
