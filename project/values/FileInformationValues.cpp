#include "FileInformationValues.h"

#include "DateTexts.h"
#include "Path.h"
#include "ProjectSystem.h"
#include "PropertyValueList.h"
#include "SimplePropertyValue.h"

#include <QFileInfo>

void appendInformationRow(PropertyValueList *list, PropertyClass *propertyClass, const QString &text)
{
    if (propertyClass)
        list->append(new SimplePropertyValue(propertyClass, text));
}

void appendFileTimeRows(PropertyValueList *list, const ProjectSystem &system, const QString &path)
{
    const QFileInfo info(path);
    appendInformationRow(list, system.dateCreatedClass, QTx::formatDateTime(info.birthTime()));
    appendInformationRow(list, system.dateModifiedClass, QTx::formatDateTime(info.lastModified()));
}

PropertyValueList *fileInformationValues(const ProjectSystem &system, const Path &file)
{
    auto *list = new PropertyValueList(1);
    appendInformationRow(list, system.fullPathClass, file.toString());
    appendFileTimeRows(list, system, file.toString());
    return list;
}
