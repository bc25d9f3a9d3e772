#pragma once
// The main window tests that place editors in the window groups and reach the window's commands by
// name.
#include "MainWindowFixture.h"

#include <mainwindow/MainWindowGlobals.h>

#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/groups/WindowGroup.h>
#include <gui/q3/Q3Action.h>

struct GroupEditorsTest : MainWindowTest {
    // A new code editor, active in the group and known to the window.
    CodeEdit *editor(WindowGroup *group)
    {
        auto *edit = new CodeEdit(nullptr, Qt::WindowFlags(), 0, true);
        window->codeEditors.append(edit);
        group->addWidget(edit, WindowGroup::Active);
        return edit;
    }
    Q3Action *action(const char *name) { return qobject_cast<Q3Action *>(ideActions->actionByName(name)); }
};
