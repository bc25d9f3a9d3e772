/*
 * Defines the destructor of the project system interface out of line.
 */
#include "ProjectPropertySystem.h"

ProjectPropertySystem::~ProjectPropertySystem() = default;
