#pragma once
// The "Color Schemes" options page: picks a standard scheme and changes its entries in a working
// copy, which reaches the colour-scheme setting only when the dialog applies its pages.
#include <gui/dialogs/PropertyAcceptorInterface.h>
#include <gui/dialogs/WidgetInitializer.h>
#include <settings/ColorScheme.h>

#include <QMap>
#include <QWidget>

class ColorToolButton;
class CorvelComboBox;
class QToolButton;
class QVBoxLayout;

class EditorColorSchemeOptions : public QWidget, public WidgetInitializer, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    // The value is that of "Text Editor/Color Scheme V4"; the page edits the scheme it holds.
    EditorColorSchemeOptions(QWidget *parent, PropertyValue *value);

    void initialize() override;
    bool mayLeave() override { return true; }
    void acceptProperty() override;

    const ColorScheme &workingScheme() const { return working; }
    CorvelComboBox *schemeCombo() const { return combo; }
    // The editing buttons of an entry; the background and the toggles exist for text entries only.
    struct Row {
        ColorToolButton *foreground = nullptr;
        ColorToolButton *background = nullptr;
        QToolButton *bold = nullptr;
        QToolButton *italic = nullptr;
        QToolButton *underline = nullptr;
    };
    const QMap<int, Row> &entryRows() const { return rows; }

public slots:
    void selectColorScheme(int index);
    void updateScheme();

private:
    void addRow(int entry);

    ColorScheme working;
    bool updating = false;
    QMap<int, Row> rows;
    CorvelComboBox *combo = nullptr;
    QWidget *frame = nullptr;
    QVBoxLayout *frameLayout = nullptr;
};
