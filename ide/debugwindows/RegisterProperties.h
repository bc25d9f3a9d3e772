#pragma once
// The properties the registers window lists for a row: a bit field's name, description, offset and
// width, then its register's name, description, address (memory-mapped only), size and access.
class PropertyValueList;
class QTreeWidgetItem;

// The nine string property classes, made once for the program by the first call.
void createRegisterPropertyClasses();
// Appends to the list; a group row or no row adds nothing.
void appendRegisterProperties(QTreeWidgetItem *row, PropertyValueList &list);
