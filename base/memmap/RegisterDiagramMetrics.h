#pragma once
// The measures of the fonts a register diagram is drawn in, handed in by the view that draws it:
// a 10-point heading font ("Arial,helvetica") and a 9-point cell font ("Arial,helvetica,Courier New,courier").
class QString;

class RegisterDiagramMetrics
{
public:
    virtual ~RegisterDiagramMetrics();
    virtual int headingLineSpacing() const = 0;
    virtual int cellTextWidth(const QString &text) const = 0;
};
