#pragma once
// The value of an entry of the installation's configuration file, with the installation, home and
// data directory references replaced unless the entry says expand="no".
#include <QString>

class XMLElement;

QString configValueText(const XMLElement *element, const QString &installDirectory);
