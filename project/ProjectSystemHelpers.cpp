/*
 * Gives filters empty default reactions, so a filter overrides just the calls it needs.
 */
#include "ProjectSystemHelpers.h"

ProjectSystemHelpers::~ProjectSystemHelpers() = default;

PropertyValueFilter::~PropertyValueFilter() = default;

void PropertyValueFilter::updateReadOnly(ProjectElement *, const QString &, std::vector<PropertyValue *> &) {}

void PropertyValueFilter::propertyValueChanged(ProjectElement *, const QString &, const PropertyClass *) {}
