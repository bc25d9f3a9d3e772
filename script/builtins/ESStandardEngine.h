#pragma once
// The suite's compiler and native classes, handed to the engine core: the one call a host makes
// before its first ESContext::setUpGlobalObject. Calling it again changes nothing.
class ESStandardEngine
{
public:
    static void install();
};
