#pragma once
// The read-only properties through which the properties window shows a file's source-control status:
// provider, states, paths, revisions and last author, made once for the whole run.
#include <array>

class PropertyClass;

const std::array<PropertyClass *, 13> &sourceControlStatusClasses();
