#pragma once
// The value of an entry of the installation's configuration file, with the installation, home and
// data directory references replaced unless the entry says expand="no".
#include <QDomElement>
#include <QString>

QString configValueText(const QDomElement &element, const QString &installDirectory);
