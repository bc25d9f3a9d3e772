#pragma once
// What takes the page layout of the page set-up: four margins in millimetres, the orientation and
// the paper size. The dialog and its miniature page both take it, through Qt slots.
#include <QPrinter>

namespace Corvel {

class PageLayoutInterface
{
public:
    virtual ~PageLayoutInterface() = default;
    virtual void setLeftMargin(int mm) = 0;
    virtual void setRightMargin(int mm) = 0;
    virtual void setTopMargin(int mm) = 0;
    virtual void setBottomMargin(int mm) = 0;
    virtual void setOrientation(QPrinter::Orientation orientation) = 0;
    virtual void setPageSize(QPrinter::PageSize pageSize) = 0;
};

} // namespace Corvel
