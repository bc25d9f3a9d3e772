#pragma once
// What a printable window implements: it is prepared with the context's painter, told the page
// layout, asked for its page count and then draws page after page.
struct PrintContext;

class PrintInterface
{
public:
    virtual void prepare(const PrintContext &context) = 0;
    virtual void setPageLayout(const PrintContext &context) = 0;
    virtual int pageCount() = 0;
    // Draws the page in device pixels relative to the printable area's top-left corner.
    virtual void printPage(int page) = 0;
    virtual void finish() = 0;
    virtual ~PrintInterface();
};
