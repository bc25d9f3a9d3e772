// The breakpoints window in the session file: its groups, the active group and one element per
// breakpoint row, which the rows write and read themselves.
#include "BreakpointWindow.h"

#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>

#include <QDomDocument>

// Group names are joined with semicolons, the separator restoreSession splits at. Exception groups
// are left out of that list, because updateExceptions makes them from the target, and are written
// to an element of their own.
void BreakpointWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory)
{
    // The hidden default group is written too, as the active group when there is no other.
    const QString active = activeGroup()->name();
    QStringList groups;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
        if (row->rtti() == BreakpointGroupItem::Rtti && !static_cast<BreakpointGroupItem *>(row)->exceptionGroup)
            groups << row->text(0);
    element.setAttribute(QStringLiteral("groups"), groups.join(QLatin1Char(';')));
    element.setAttribute(QStringLiteral("active_group"), active);
    // Exception rows have a false type and are skipped; their states go into the sets below.
    for (const BreakpointListItem *row : breakpointRows())
        if (row->type)
            row->saveElement(document, element, sessionDirectory);
    QDomElement exceptions = document.createElement(QStringLiteral("Exceptions"));
    for (Q3ListViewItem *group = list->firstChild(); group; group = group->nextSibling()) {
        if (group->rtti() != BreakpointGroupItem::Rtti || !static_cast<BreakpointGroupItem *>(group)->exceptionGroup)
            continue;
        // Only enabled exceptions are listed. If none is, the set is empty, and updateExceptions
        // then takes the states from the target, as it does for a group never saved.
        QStringList caught;
        for (Q3ListViewItem *row = group->firstChild(); row; row = row->nextSibling())
            if (row->rtti() == BreakpointListItem::Rtti &&
                static_cast<BreakpointListItem *>(row)->state() == BreakpointListItem::Enabled)
                caught << static_cast<BreakpointListItem *>(row)->expression;
        QDomElement saved = document.createElement(QStringLiteral("Group"));
        saved.setAttribute(QStringLiteral("group"), group->text(0));
        saved.setAttribute(QStringLiteral("set"), caught.join(QLatin1Char(';')));
        exceptions.appendChild(saved);
    }
    element.appendChild(exceptions);
}

// Groups come first, then the rows and exception sets in document order, and the active group
// last.
void BreakpointWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &sessionDirectory)
{
    BreakpointGroupItem *active = nullptr;
    const QString activeName = element.attribute(QStringLiteral("active_group"));
    // Skipping empty parts matters for a missing or empty attribute, which would otherwise split
    // into one empty name and create a group for it.
    for (const QString &name : element.attribute(QStringLiteral("groups")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        BreakpointGroupItem *group = createGroup(name);
        if (name == activeName)
            active = group;
    }
    for (QDomElement saved = element.firstChildElement(); !saved.isNull(); saved = saved.nextSiblingElement()) {
        if (saved.tagName() == QLatin1String("Exceptions")) {
            // The first list read for a title stands.
            for (QDomElement set = saved.firstChildElement(); !set.isNull(); set = set.nextSiblingElement()) {
                const QString title = set.attribute(QStringLiteral("group"));
                // The sets are only kept by title here. Rows for them appear when updateExceptions
                // learns from the target which exceptions it has.
                if (!savedExceptions.contains(title))
                    savedExceptions.insert(title, set.attribute(QStringLiteral("set")).split(QLatin1Char(';'), Qt::SkipEmptyParts));
            }
            continue;
        }
        // Saved rows are stored one above their state: 2 to 4.
        const int stored = saved.attribute(QStringLiteral("state")).toInt();
        // A stored 3 means state 2. A missing state reads as 0 and falls outside the range, so the
        // element is dropped, as are rows of exception groups.
        const QString group = saved.attribute(QStringLiteral("group"));
        if (saved.tagName() != QLatin1String("BreakpointListItem") || stored < 2 || stored > 4 ||
            group.contains(QLatin1String("Exceptions")))
            continue;
        auto *row = new BreakpointListItem(createGroup(group), nullptr);
        // The element has to be read before the state is reapplied, since the state comes from it.
        row->readElement(saved, sessionDirectory);
        row->reapplyState();
    }
    // Both remembered groups are dropped before defaultGroup() runs, so neither can refer to a
    // choice made before the restore. The saved active group is set after that and has the last
    // word; if its name was not in the list, none is set here.
    activeGroupRow = nullptr;
    defaultGroupRow = nullptr;
    defaultGroup();
    if (active)
        setActiveGroup(active);
}
