#pragma once
// The font chooser: family, style and size columns (a line edit over a list each), effects, a
// sample and the writing system; it can offer fixed-pitch families only.
#include "CorvelDialog.h"

#include <QFont>
#include <QFontDatabase>

class CorvelComboBox;
class CorvelLineEdit;
class CorvelListBox;
class QCheckBox;
class QLabel;
class QLineEdit;

class FontDialog : public CorvelDialog
{
    Q_OBJECT
public:
    FontDialog(bool fixedPitchOnly, QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags = {});
    ~FontDialog() override;

    static QFont getFont(bool *ok, const QFont &initial, bool fixedPitchOnly, QWidget *parent,
                         const char *name = nullptr);
    static QFont getFont(bool *ok, bool fixedPitchOnly, QWidget *parent, const char *name = nullptr);

    void setInitialFont(const QFont &font);
    // The current family and style at the size of the size text (12 when it is no number), with the effects.
    QFont composedFont() const;
    // "Foundry-Family" and "Family [Foundry]" both give the foundry and the family.
    static void parseFontName(const QString &name, QString &foundry, QString &family);

    CorvelListBox *familyList() const;
    CorvelListBox *styleList() const;
    CorvelListBox *sizeList() const;
    CorvelLineEdit *sizeEdit() const;
    CorvelComboBox *scriptCombo() const;
    QLineEdit *sampleEdit() const;
    QCheckBox *strikeOutBox() const;
    QCheckBox *underlineBox() const;

signals:
    void fontSelected(const QFont &font);
    void fontHighlighted(const QFont &font);

public slots:
    void sizeChanged(const QString &text);
    void familyHighlighted(const QString &family);
    void familyHighlighted(int index);
    void scriptHighlighted(const QString &script);
    void scriptHighlighted(int index);
    void styleHighlighted(const QString &style);
    void sizeHighlighted(const QString &size);
    void updateSample();
    void emitSelectedFont();

protected:
    // The family list and the names the selection searches, in that order.
    void setFamilies(const QStringList &families);
    virtual void updateFamilies();
    virtual void updateStyles();
    virtual void updateSizes();
    virtual void updateScripts();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool selectsAssociatedText() const;
    // The first listed size, up to the last but one, not smaller than the points; else the last.
    void selectSizeAtLeast(int points);
    // Runs the chooser modally; without an initial font the lists keep their first entries.
    static QFont run(bool *ok, const QFont *initial, bool fixedPitchOnly, QWidget *parent, const char *name);

    struct Private;
    Private *d;
};
