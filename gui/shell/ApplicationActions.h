#pragma once
// Makes the IDE's application-wide commands with their fixed identifiers for the action registry.
class Actions;
class QObject;

void createApplicationActions(Actions &registry, QObject *mainWindow);
bool crashTestEnabled();
