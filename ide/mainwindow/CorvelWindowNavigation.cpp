#include "CorvelWindow.h"

#include <editor/parsers/CodeEditCParser.h>
#include <editor/widget/CodeEdit.h>

bool CorvelWindow::usesCParser(const CodeEdit *edit)
{
    return edit && dynamic_cast<const CodeEditCParser *>(edit->parser());
}
