#pragma once
// The main window's perspectives: their names, the one shown, and the buttons that switch to them.
#include <QMap>
#include <QString>
#include <QStringList>

class QToolButton;

struct CorvelWindowPerspectiveState {
    // The built-in names, then those of "Environment/Perspectives", repeats kept.
    static QStringList builtInPerspectives();
    static QStringList allPerspectives();

    QString currentPerspective() const { return perspectiveName; }

    QString perspectiveName;
    // The perspective buttons by name.
    QMap<QString, QToolButton *> perspectives;
};
