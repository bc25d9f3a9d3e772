#pragma once
// The page set-up dialog: paper size and source, orientation and four margins in millimetres,
// with the page in miniature. In a namespace of its own: the printing library has a class of this
// name, and the two must never meet at link time.
#include "PageLayoutInterface.h"

#include <gui/dialogs/CorvelDialog.h>

class CorvelComboBox;
class Q3ButtonGroup;
class Q3GroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace Corvel {

class QPagePreviewWidget;

class QPageSetupDialog : public CorvelDialog, public PageLayoutInterface
{
    Q_OBJECT
public:
    QPageSetupDialog(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    int orientation() const;
    int leftMargin() const;
    int rightMargin() const;
    int topMargin() const;
    int bottomMargin() const;
    int pageSize() const { return size; }
    CorvelComboBox *paperSizeCombo() const { return sizeCombo; }
    CorvelComboBox *paperSourceCombo() const { return sourceCombo; }
    QPagePreviewWidget *preview() const { return picture; }

    static QIcon paperIcon();
    static QIcon envelopeIcon();
    static QIcon sourceIcon();

public slots:
    void setLeftMargin(int mm) override;
    void setRightMargin(int mm) override;
    void setTopMargin(int mm) override;
    void setBottomMargin(int mm) override;
    void setOrientation(QPrinter::Orientation orientation) override;
    void setPageSize(QPrinter::PageSize pageSize) override;
    void paperSizeChanged(int index);
    void updatePreview();

private:
    Q3GroupBox *paperGroup;
    CorvelComboBox *sourceCombo;
    QLabel *sourceLabel;
    QLabel *sizeLabel;
    CorvelComboBox *sizeCombo;
    Q3ButtonGroup *orientationGroup;
    QRadioButton *portrait;
    QRadioButton *landscape;
    Q3GroupBox *marginGroup;
    QSpinBox *leftSpin;
    QSpinBox *topSpin;
    QSpinBox *rightSpin;
    QSpinBox *bottomSpin;
    Q3GroupBox *previewGroup;
    QPagePreviewWidget *picture;
    int size = 0;
};

} // namespace Corvel
