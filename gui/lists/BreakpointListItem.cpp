/*
 * Carries what a breakpoint row asks for into the debug sessions and shows what became of it.
 * Control runs through setState: with an active debugger it places or deletes breakpoints in every
 * session, then stores the state and updates the view. The placed list pairs each debugger with
 * the breakpoint it made, which lets a state be applied repeatedly without making duplicates. The
 * saved form holds settings and state only, and reading it back places nothing until setState or
 * reapplyState runs. All rows share one owner pointer, through which they reach the sessions.
 */
#include "BreakpointListItem.h"

#include <base/core/HException.h>
#include <debugger/breakpoints/DebuggerBreakpoint.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>

#include <QDomDocument>
#include <QPainter>

#include <algorithm>

BreakpointListItem::BreakpointListItem(Q3ListView *parent, Q3ListViewItem *after) : CorvelListViewItem(parent, after) {}

BreakpointListItem::BreakpointListItem(Q3ListViewItem *parent, Q3ListViewItem *after)
    : CorvelListViewItem(parent, after)
{
}

// The source row doubles as the "after" item, and the const_cast is there because that parameter
// is not const. The state, the reason and the list of placed breakpoints are not taken over, so
// the copy starts out enabled and unplaced.
BreakpointListItem::BreakpointListItem(const BreakpointListItem &other)
    : CorvelListViewItem(other.parent(), &const_cast<BreakpointListItem &>(other)), counter(other.counter),
      location(other.location), line(other.line), useHWbreakpoint(other.useHWbreakpoint), stopAll(other.stopAll),
      isFunctionBreakpoint(other.isFunctionBreakpoint), expression(other.expression), action(other.action),
      trigger(other.trigger), hardwareBreakpoint(other.hardwareBreakpoint)
{
    updateText();
}

namespace {
BreakpointRowOwner *rowOwner = nullptr;
} // namespace

void BreakpointListItem::setOwner(BreakpointRowOwner *owner)
{
    rowOwner = owner;
}

BreakpointRowOwner *BreakpointListItem::owner()
{
    return rowOwner;
}

void BreakpointListItem::setState(int state)
{
    // Null without an owner or an active session; both branches below are then skipped and the
    // state is merely stored.
    SymbolicDebuggerInterface *current = rowOwner ? rowOwner->activeDebugger() : nullptr;
    if (current && !type) {
        // An exception row stays while debugging; its state is whether the target catches it.
        if (state == Removed)
            return;
        if (state == Enabled || state == NotPlaced || state == Disabled)
            rowOwner->catchException(this, state != Disabled);
    } else if (current) {
        // Enabled and NotPlaced are the same request, so reapplying a row that could not be placed
        // tries again. The walk must run to its null end, because that is what makes the original
        // session current again; do not break out of it.
        if (state == Enabled || state == NotPlaced) {
            for (SymbolicDebuggerInterface *session = rowOwner->firstDebugger(); session;
                 session = rowOwner->nextDebugger())
                placeIn(session);
            // Only the current session decides the outcome. A row placed in two other sessions but
            // not in this one ends as NotPlaced.
            state = debuggerBreakpoint(current) ? Enabled : NotPlaced;
        } else if (state == Removed || state == Disabled) {
            removeDebuggerBreakpoints();
        }
    }
    stateCode = state;
    // The view and icon steps below are for rows that stay, so a removed row returns here.
    if (state == Removed) {
        leaveView();
        return;
    }
    // Undoes the hiding that leaveView does when a group loses its last row.
    if (Q3ListViewItem *group = parent())
        group->setVisible(true);
    setStateIcon(state);
    updateText();
}

void BreakpointListItem::placeIn(SymbolicDebuggerInterface *debugger)
{
    // One breakpoint per debugger: an existing one is kept, and only the reason is refreshed at
    // the end.
    DebuggerBreakpoint *placedHere = debuggerBreakpoint(debugger);
    if (!placedHere) {
        // The debuggers count in signed numbers: a larger count passes over as many as they can.
        const int ignoreCount = int(std::min<uint32_t>(counter, INT32_MAX));
        // The ignore count above is capped, so 3000000000 is handed over as 2147483647. A row
        // without a file skips the mapping and carries empty texts on.
        const QPair<QString, Path> mapped =
            location.isEmpty() ? QPair<QString, Path>() : rowOwner->mapDebugFilePath(location);
        // Without a file only an expression can be placed. A row with neither, shown as
        // "disassembly", is passed over and keeps its earlier reason.
        if (mapped.second.isEmpty() && expression.isEmpty())
            return;
        try {
            if (expression.isEmpty()) {
                placedHere = debugger->setSourceBreakpoint(mapped.first, mapped.second, line, ignoreCount, useHWbreakpoint,
                                                           false, action, hardwareBreakpoint);
            } else {
                // The expression is evaluated in the current frame, with the row's file and line
                // as its context.
                EvaluationContext scope;
                scope.frame = rowOwner->currentFrame();
                scope.fileName = mapped.first;
                scope.path = mapped.second;
                scope.line = line;
                placedHere = debugger->setExpressionBreakpoint(scope, expression, trigger, ignoreCount, useHWbreakpoint,
                                                               false, action, hardwareBreakpoint);
            }
        } catch (const HException &failure) {
            // A refusal is kept as text for tipText instead of ending the walk over the sessions.
            // No pair is recorded, so the next attempt asks this debugger again.
            reason = QString::fromStdString(failure.message);
            return;
        }
        if (!placedHere)
            return;
        // Recorded before anything else uses it: setState's result and the later deletion both
        // look the breakpoint up in this list.
        addDebuggerBreakpoint(debugger, placedHere);
        permanent = placedHere->isPermanent();
    }
    // A debugger may return a breakpoint that is not set; its own text then explains why. Success
    // clears a reason left by an earlier attempt.
    reason = placedHere->isSet ? QString() : placedHere->text;
}

void BreakpointListItem::removeDebuggerBreakpoints()
{
    // Each session deletes its own breakpoint while the walk has made its target current; one
    // whose debugger has gone holds nothing any more.
    if (rowOwner && !placed.isEmpty())
        for (SymbolicDebuggerInterface *session = rowOwner->firstDebugger(); session; session = rowOwner->nextDebugger())
            if (DebuggerBreakpoint *breakpoint = debuggerBreakpoint(session))
                session->deleteBreakpoint(breakpoint);
    // Also drops pairs whose debugger the walk did not meet, so no pointer to a vanished session's
    // breakpoint remains.
    forgetDebuggerBreakpoints();
}

void BreakpointListItem::leaveView()
{
    // A removed row is out of the view already; deleting its breakpoints was all there was to do.
    if (!parent() && !listView())
        return;
    // Fetched before takeItem, which detaches the row from its parent.
    Q3ListViewItem *group = parent();
    // A count of 1 means this row is the last child, as it has not been taken out yet. Only the
    // group with this exact name is hidden when it empties; other groups stay visible.
    if (group && group->text(0) == QLatin1String("Breakpoints") && group->childCount() == 1)
        group->setVisible(false);
    if (group)
        group->takeItem(this);
    else
        listView()->takeItem(this);
    // Comes last, once no view holds the row any more and the owner can take charge of it.
    if (rowOwner)
        rowOwner->parkRemovedRow(this);
}

void BreakpointListItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    // Set at each paint, so a change of hit needs only a repaint and no separate font update.
    setBold(hit);
    CorvelListViewItem::paintCell(p, cg, column, width, alignment);
}

QString BreakpointListItem::group() const
{
    return parent() ? parent()->text(0) : QString();
}

QString BreakpointListItem::displayText() const
{
    QString text = !expression.isEmpty() ? expression
                   : location.isEmpty()  ? QStringLiteral("disassembly")
                                         : QStringLiteral("%1, line %2").arg(location.fileName()).arg(line);
    if (useHWbreakpoint) {
        if (!action.isEmpty())
            text += QStringLiteral(" - ") + action;
        if (!hardwareBreakpoint.isEmpty())
            text += QStringLiteral(" - ") + hardwareBreakpoint;
    }
    return text;
}

void BreakpointListItem::updateText()
{
    setText(0, displayText());
}

bool BreakpointListItem::matchesLocation(const Path &path, int atLine) const
{
    return (atLine == -1 || atLine == line) && path == location;
}

QString BreakpointListItem::typeName() const
{
    return type ? QStringLiteral("Breakpoint") : QStringLiteral("Exception");
}

void BreakpointListItem::setTypeName(const QString &name)
{
    if (name == QLatin1String("Breakpoint"))
        type = true;
    else if (name == QLatin1String("Exception"))
        type = false;
}

namespace {
// 13 by 13: a disc (enabled), a ring (disabled) or a disc with a question mark (not placed),
// dark red for breakpoints and green for trace points.
QPixmap stateIcon(int state, bool trace)
{
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = trace ? QColor(0, 128, 0) : QColor(128, 0, 0);
    painter.setPen(QPen(colour, state == BreakpointListItem::Disabled ? 2 : 1));
    painter.setBrush(state == BreakpointListItem::Disabled ? QBrush(Qt::NoBrush) : QBrush(colour));
    painter.drawEllipse(QRectF(1.5, 1.5, 10, 10));
    if (state == BreakpointListItem::NotPlaced) {
        QFont font = painter.font();
        font.setPixelSize(9);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
    }
    return pixmap;
}
} // namespace

void BreakpointListItem::setStateIcon(int state)
{
    // Keeps the array index below in range, as only states 1 to 3 have an icon.
    if (state < Enabled || state > NotPlaced)
        return;
    // Built once, on the first call that gets this far. The column is the state less one, so
    // Disabled (2) uses index 1, and the second row holds the trace colours.
    static const QPixmap icons[2][3] = {{stateIcon(1, false), stateIcon(2, false), stateIcon(3, false)},
                                        {stateIcon(1, true), stateIcon(2, true), stateIcon(3, true)}};
    setPixmap(0, icons[isTracePoint() ? 1 : 0][state - 1]);
}

void BreakpointListItem::saveElement(QDomDocument &document, QDomNode &parent, const QString &baseDirectory) const
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    QDomElement element = document.createElement(QStringLiteral("BreakpointListItem"));
    element.setAttribute(QStringLiteral("counter"), QString::number(counter));
    // Written for choosing the parent row on loading; readElement does not look at it, since a row
    // already has its parent by then.
    element.setAttribute(QStringLiteral("group"), group());
    element.setAttribute(QStringLiteral("type"), typeName());
    // Stored one above the state, so that 0 never stands for a saved row.
    element.setAttribute(QStringLiteral("state"), QString::number(stateCode + 1));
    element.setAttribute(QStringLiteral("expression"), expression);
    // Exception rows store no place or placement settings, and reading them back gives empty
    // texts, zeros and false for these.
    if (type) {
        // A row without a file keeps none when it is read back.
        element.setAttribute(QStringLiteral("filename"),
                             location.isEmpty() ? QString()
                                                : Path::relativeOrAbsolutePath(baseDirectory, location.toString()));
        element.setAttribute(QStringLiteral("line"), QString::number(line));
        element.setAttribute(QStringLiteral("useHWbreakpoint"), flag(useHWbreakpoint));
        element.setAttribute(QStringLiteral("hardwareBreakpoint"), hardwareBreakpoint);
        element.setAttribute(QStringLiteral("isFunctionBreakpoint"), flag(isFunctionBreakpoint));
        element.setAttribute(QStringLiteral("trigger"), trigger);
        element.setAttribute(QStringLiteral("action"), action);
        element.setAttribute(QStringLiteral("stopAll"), flag(stopAll));
    }
    parent.appendChild(element);
}

void BreakpointListItem::readElement(const QDomElement &element, const QString &baseDirectory)
{
    // Anything but the exact text "true", a missing attribute included, reads as false.
    const auto flag = [&element](const char *name) { return element.attribute(QLatin1String(name)) == QLatin1String("true"); };
    action = element.attribute(QStringLiteral("action"));
    counter = element.attribute(QStringLiteral("counter")).toUInt();
    setTypeName(element.attribute(QStringLiteral("type")));
    // Reverses the shift made on saving: a stored 2 is Enabled (1). A missing attribute reads as 0
    // and gives -1, which is none of the named states. The icon is not touched here.
    stateCode = element.attribute(QStringLiteral("state")).toInt() - 1;
    expression = element.attribute(QStringLiteral("expression"));
    trigger = element.attribute(QStringLiteral("trigger"));
    // The word "Default" stands for no trigger and is held as empty text.
    if (trigger == QLatin1String("Default"))
        trigger.clear();
    const QString file = element.attribute(QStringLiteral("filename"));
    // With the base directory /work/app, src/main.c becomes /work/app/src/main.c, while an
    // absolute name is used unchanged. The test for an empty name keeps a row without a file from
    // being given the directory as its location.
    location = Path(file.isEmpty() || !Path(file).isRelative() ? file : baseDirectory + QLatin1Char('/') + file);
    line = element.attribute(QStringLiteral("line")).toInt();
    useHWbreakpoint = flag("useHWbreakpoint");
    hardwareBreakpoint = element.attribute(QStringLiteral("hardwareBreakpoint"));
    isFunctionBreakpoint = flag("isFunctionBreakpoint");
    stopAll = flag("stopAll");
    updateText();
}

void BreakpointListItem::addDebuggerBreakpoint(SymbolicDebuggerInterface *debugger, DebuggerBreakpoint *breakpoint)
{
    // Appends without looking for an existing pair. Callers check first, as placeIn does, because
    // lookups return the first match and would never reach a second one.
    placed.append(qMakePair(debugger, breakpoint));
}

DebuggerBreakpoint *BreakpointListItem::debuggerBreakpoint(const SymbolicDebuggerInterface *debugger) const
{
    if (!debugger)
        return nullptr;
    for (const DebuggerPair &pair : placed)
        if (pair.first == debugger)
            return pair.second;
    return nullptr;
}

QString BreakpointListItem::tipText(const SymbolicDebuggerInterface *current) const
{
    const DebuggerBreakpoint *breakpoint = currentDebuggerBreakpoint(current);
    // The address is shown only for a breakpoint that is really set; one that exists but is not
    // set gives the reason, like a missing one.
    return breakpoint && breakpoint->isSet ? breakpoint->addressText() : reason;
}

void BreakpointListItem::forgetDebuggerBreakpoints()
{
    // Drops the pointers without deleting anything in the debuggers. Any deletion has to happen
    // first, because these pairs are the only way from the row to its breakpoints.
    placed.clear();
    hit = false;
    updateText();
}
