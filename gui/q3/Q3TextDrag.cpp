/*
 * Builds a drag object whose payload is the given text.
 */
#include "Q3TextDrag.h"

Q3TextDrag::Q3TextDrag(const QString &text, QWidget *dragSource, const char *name) : Q3DragObject(dragSource, name)
{
    setText(text);
}
