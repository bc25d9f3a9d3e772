#pragma once
// Mixed into a page of a page dialog that builds its widgets when first shown, or that may refuse
// to be left while its values are wrong.
class WidgetInitializer
{
public:
    virtual ~WidgetInitializer() = default;
    virtual void initialize() = 0;
    virtual bool mayLeave() = 0;

    bool initialized = false;
};
