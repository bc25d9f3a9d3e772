#include "GenericOptionsXMLPP2.h"

GenericOptionsXMLPP2::GenericOptionsXMLPP2(SystemMacros *macroTable) : XMLPP2(macroTable) {}

GenericOptionsXMLPP2::~GenericOptionsXMLPP2() = default;

void GenericOptionsXMLPP2::reportError(const QString &) {}
