#pragma once
// An entry of the Tools menu and the context menus: a program or viewer run on what the user
// clicked, a location or a project element, enabled only where it can act on it.
#include <gui/actions/CorvelAction.h>
#include <project/diagnostics/Bookmark.h>

class ProjectElement;

class Tool : public CorvelAction
{
    Q_OBJECT

public:
    using CorvelAction::CorvelAction;

    // A clicked location; the element and configuration are cleared.
    void setBookmark(const Bookmark &b);
    // A clicked project element with the build configuration; the bookmark is cleared.
    void setElement(ProjectElement *element, const QString &configuration);

    // Forgets the project element and configuration and enables the tool as it now applies.
    void reset();

    const Bookmark &bookmark() const { return clicked; }
    ProjectElement *element() const { return projectElement; }
    QString configuration() const { return buildConfiguration; }

protected:
    // Whether the tool can act on its context; the base tool acts on anything.
    virtual bool isApplicable() { return true; }

private:
    void updateEnabled();

    Bookmark clicked;
    ProjectElement *projectElement = nullptr;
    QString buildConfiguration;
};
