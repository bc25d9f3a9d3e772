#pragma once
// The datasheet pane: a scroll view that the navigation keys scroll, that draws registers the way a
// datasheet does (each a name box, an access badge and a row of bit cells with field names) and
// that can follow the editor's line.
#include <base/memmap/RegisterDiagramRow.h>
#include <gui/q3/Q3ScrollView.h>

#include <QFont>
#include <vector>

class FillStyle;
class XMLElement;
class XMLNode;

class DatasheetPane : public Q3ScrollView
{
public:
    DatasheetPane(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags flags = {});

    // Sorted by source line; filled by the outline's register diagram.
    std::vector<RegisterDiagramRow> entries;
    QFont bitNumberFont, fieldFont, nameFont;

    // Lays out the registers of the element and its following siblings (none for null), in place
    // of the entries shown before.
    void setDocument(const XMLElement *first);
    // Appends an entry for each register of the element and its following siblings, advancing
    // `position` past them.
    void layoutRegisters(const XMLNode *first, int &position);
    void clear();
    // Scrolls to the entry of the line, else to the entry before the first one past it.
    void syncToLine(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void drawContents(QPainter *p, int clipx, int clipy, int clipw, int cliph) override;

private:
    void drawEntry(QPainter *p, const RegisterDiagramRow &entry, const FillStyle &field, const FillStyle &gap);
};
