#include "ProjectSystemHelpers.h"

ProjectSystemHelpers::~ProjectSystemHelpers() = default;

PropertyValueFilter::~PropertyValueFilter() = default;

void PropertyValueFilter::propertyValueChanged(ProjectElement *, const QString &, const PropertyClass *) {}
