#pragma once
// The list of the "Debug Search Paths" dialog that shows a copy of the session's file map, file
// mappings first and then the directory mappings, and lets the user delete them.
#include "DebugSearchFileMap.h"

#include <gui/lists/CorvelListView.h>

class PathMapEdit : public CorvelListView
{
    Q_OBJECT

public:
    PathMapEdit(const DebugSearchFileMap &map, QWidget *parent, const char *name);

    // The edited copy, which the dialog's owner takes when the dialog is accepted.
    const DebugSearchFileMap &pathMap() const { return edited; }

public slots:
    // Fills the rows from the map.
    void update();
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int column);
    // Removes the mapping of the current row; nothing without one.
    void deleteCurrentMapping();
    void deleteAllMappings();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DebugSearchFileMap edited;
};
