// The memory window's settings per debugged program: made and chosen when a debug session starts
// or switches program, applied to the controls, and kept in the session file.
#include "MemoryWindow.h"

#include "MemoryTargetAccess.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/lists/CorvelComboBox.h>

#include <QDomElement>

void MemoryWindow::storeCurrentState()
{
    MemoryWindowState *state = stateList.current();
    if (!state)
        return;
    state->addressText = addressText();
    state->sizeText = sizeText();
    state->columnsText = columnsText();
    state->addressSpace = addressSpaceName();
    state->dataSize = unitBytes;
    state->autoEvaluate = autoEvaluate() ? 1 : 0;
    state->refreshPeriod = period;
    state->viewType = memoryView->viewType();
    state->viewMode = memoryView->viewMode();
    state->addressOrder = memoryView->addressOrder();
}

void MemoryWindow::applyState(const MemoryWindowState &state)
{
    memoryView->beginUpdate();
    setAddressText(state.addressText);
    setSizeText(state.sizeText);
    setColumnsText(state.columnsText);
    memoryView->setColumns(state.columnsText.toInt());
    // A space the record names that the combo lacks leaves none chosen.
    addressSpaceBox->setCurrentIndex(addressSpaceBox->findText(state.addressSpace, Qt::MatchExactly));
    if (state.dataSize == 1 || state.dataSize == 2 || state.dataSize == 4 || state.dataSize == 8) {
        unitBytes = state.dataSize;
        syncButton(widthActions, unitBytes);
    }
    setAutoEvaluate(state.autoEvaluate != 0);
    setRefreshPeriod(state.refreshPeriod);
    setViewType(MemoryWindowView::ViewType(state.viewType));
    setViewMode(state.viewMode);
    setAddressOrder(state.addressOrder);
    memoryView->endUpdate(0);
}

void MemoryWindow::start(ProjectElement *element, const QString &configuration)
{
    DisplayWindow::start(element, configuration);
    const QString key = debugProgramKey(element, configuration);
    if (stateList.startProgram(key))
        storeCurrentState();
    switched(element, configuration);
}

void MemoryWindow::switched(ProjectElement *element, const QString &configuration)
{
    storeCurrentState();
    const QString key = debugProgramKey(element, configuration);
    MemoryWindowState *found = stateList.find(key);
    if (!found) {
        stateList.appendCurrent(key);
    } else if (found == stateList.current()) {
        return;
    } else {
        stateList.setCurrent(found);
        applyState(*found);
    }
    const QStringList spaces = MemoryTargetAccess::addressSpaceNames(debugger());
    addressSpaceContainer->setVisible(!spaces.isEmpty());
    if (!spaces.isEmpty()) {
        const QString kept = addressSpaceBox->currentText();
        addressSpaceBox->clear();
        addressSpaceBox->addItems(spaces);
        selectAddressSpace(kept);
    }
    reset();
    size = 0;
    evaluateRequested = true;
}

void MemoryWindow::clearSession()
{
    stateList.clear();
}

void MemoryWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &)
{
    storeCurrentState();
    for (const auto &state : stateList.all()) {
        QDomElement child = document.createElement(QStringLiteral("MemoryWindow"));
        child.setAttribute(QStringLiteral("name"), state->name);
        child.setAttribute(QStringLiteral("addressText"), state->addressText);
        child.setAttribute(QStringLiteral("sizeText"), state->sizeText);
        child.setAttribute(QStringLiteral("columnsText"), state->columnsText);
        child.setAttribute(QStringLiteral("addressSpace"), state->addressSpace);
        child.setAttribute(QStringLiteral("dataSize"), state->dataSize);
        child.setAttribute(QStringLiteral("autoEvaluate"), state->autoEvaluate);
        child.setAttribute(QStringLiteral("refreshPeriod"), state->refreshPeriod);
        child.setAttribute(QStringLiteral("viewType"), state->viewType);
        child.setAttribute(QStringLiteral("viewMode"), state->viewMode);
        child.setAttribute(QStringLiteral("addressOrder"), state->addressOrder);
        element.appendChild(child);
    }
}

void MemoryWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto state = std::make_unique<MemoryWindowState>();
        state->name = child.attribute(QStringLiteral("name"));
        state->addressText = child.attribute(QStringLiteral("addressText"));
        state->sizeText = child.attribute(QStringLiteral("sizeText"));
        state->columnsText = child.attribute(QStringLiteral("columnsText"));
        state->addressSpace = child.attribute(QStringLiteral("addressSpace"));
        state->dataSize = sessionIntAttribute(child, "dataSize", 0);
        state->autoEvaluate = sessionIntAttribute(child, "autoEvaluate", 0);
        state->refreshPeriod = sessionIntAttribute(child, "refreshPeriod", 0);
        // Only a missing base is hexadecimal; a bad one reads as 0 like every other number.
        state->viewType = child.hasAttribute(QStringLiteral("viewType")) ? sessionIntAttribute(child, "viewType", 0) : 4;
        state->viewMode = sessionIntAttribute(child, "viewMode", 0);
        state->addressOrder = sessionIntAttribute(child, "addressOrder", 0);
        stateList.append(std::move(state));
    }
    if (!stateList.isEmpty()) {
        stateList.setCurrent(stateList.all().front().get());
        applyState(*stateList.current());
    }
}
