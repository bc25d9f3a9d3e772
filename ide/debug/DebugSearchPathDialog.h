#pragma once
// "Debug Search Paths": the global and the session's source search paths, the session's file map
// and the matching-roots flag, edited on copies; the caller takes them back after OK.
#include "DebugSearchFileMap.h"

#include <gui/dialogs/CorvelDialog.h>

class PathMapEdit;
class QCheckBox;
class QPathListEdit;

class DebugSearchPathDialog : public CorvelDialog
{
    Q_OBJECT

public:
    DebugSearchPathDialog(const QStringList &globalPath, const QStringList &sessionPath,
                          const DebugSearchFileMap &pathMap, bool useMatchingRoots, QWidget *parent,
                          const char *name = nullptr);

    const DebugSearchFileMap &pathMap() const;
    QStringList globalSearchPath() const;
    QStringList sessionSearchPath() const;
    bool useMatchingRootDirectories() const;

    QPathListEdit *globalPathEdit() const { return globalEdit; }
    QPathListEdit *sessionPathEdit() const { return sessionEdit; }
    PathMapEdit *pathMapEdit() const { return mapEdit; }
    QCheckBox *matchingRootsBox() const { return roots; }

private:
    QPathListEdit *globalEdit;
    QPathListEdit *sessionEdit;
    PathMapEdit *mapEdit;
    QCheckBox *roots;
};
