/*
 * Overrides the error report with an empty body, so messages vanish.
 */
#include "SilentXMLPP2.h"

SilentXMLPP2::SilentXMLPP2(SystemMacros *macroTable) : XMLPP2(macroTable) {}

SilentXMLPP2::~SilentXMLPP2() = default;

void SilentXMLPP2::reportError(const QString &) {}
