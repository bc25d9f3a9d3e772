#pragma once
// The package manager's documentation page: titled HTML panels made from the "section" elements
// of a package description, with macro references in their link targets expanded against the
// program's macro table, the one the package system keeps.
#include <QList>
#include <QPair>
#include <QString>

class QDomNode;

// (section name, panel HTML), in document order.
using DocumentationPanels = QList<QPair<QString, QString>>;

// Appends one panel for the node and each following sibling that is a "section" element.
void packageDocumentationSections(const QDomNode &first, DocumentationPanels &panels);
// Expands the macros of every "a" element's "href" that holds a "$", in the node, its following
// siblings and all their descendants; other links stay exactly as they were.
void expandLinkMacros(QDomNode first);
