#include "QuickCodeEdit.h"

QuickCodeEdit::QuickCodeEdit(QWidget *parent, QDialog *dialog) : CodeEdit(parent, {}, 1, false), owner(dialog) {}
