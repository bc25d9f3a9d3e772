#pragma once
// The word LAUNCH-BROWSER ( s -- ): opens the URL in the external web browser.
#include <base/core/MethodWrapper.h>

class LaunchBrowserWrapper : public MethodWrapper
{
public:
    void execute(ScriptEngine &engine) override;
};
