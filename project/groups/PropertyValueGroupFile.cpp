/*
 * Loads a property-group file through the macro-aware XML base class, builds group objects from it
 * and remembers its modification time to detect later changes.
 */
#include "PropertyValueGroupFile.h"
#include "Logging.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "XMLElement.h"

#include <QFileInfo>
#include <cstring>

PropertyValueGroupFile::PropertyValueGroupFile(StandardProjectSystem *projectSystem, const QString &path)
    : XMLPP2(projectSystem->systemMacros), path(path), projectSystem(projectSystem)
{
}

// Runs before the base class is destroyed, so the groups go while the document they point into
// still exists.
PropertyValueGroupFile::~PropertyValueGroupFile()
{
    qDeleteAll(groups);
}

bool PropertyValueGroupFile::load(bool libraryFile)
{
    if (!loadWithMacros(path, QString(), false) || !root)
        return false;
    loadTime = QFileInfo(path).lastModified();
    for (XMLNode *node = root->firstChild; node; node = node->nextSibling) {
        auto *element = dynamic_cast<XMLElement *>(node);
        if (!element)
            break;
        if (std::strcmp(element->tagName, "group") == 0)
            groups.append(new PropertyValueGroupClass(element, libraryFile));
    }
    return true;
}

bool PropertyValueGroupFile::isUpToDate() const
{
    // Tests for equality, so a file replaced by an older copy counts as changed, and so does a
    // deleted one.
    return QFileInfo(path).lastModified() == loadTime;
}

void PropertyValueGroupFile::reportError(const QString &message)
{
    logWarningText(message);
}
