/*
 * Lets the user pick a font through lists that depend on each other: a family or script refills
 * the styles, a style refills the sizes, and a size redraws the sample. Each step selects an entry
 * in the next list, and that list's highlight signal carries the cascade on. The handlers record
 * the choice as strings in the private struct, and composedFont builds the font from those strings
 * and the effect boxes, not from the lists. The static getFont forms run the whole dialog modally
 * and return the outcome.
 */
#include "FontDialog.h"

#include <base/core/Logging.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/q3/Q3GridLayout.h>
#include <gui/q3/Q3HGroupBox.h>
#include <gui/q3/Q3VGroupBox.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <list>

// Holds the widgets and the current choice. The widgets belong to their Qt parents, so deleting
// this struct frees none of them.
struct FontDialog::Private {
    QLabel *familyLabel, *styleLabel, *sizeLabel;
    CorvelLineEdit *familyEdit, *styleEdit, *sizeEdit;
    CorvelListBox *familyList, *styleList, *sizeList;
    Q3VGroupBox *effects;
    QCheckBox *strikeOut, *underline;
    Q3HGroupBox *sampleBox;
    QLineEdit *sampleEdit;
    QLabel *scriptLabel;
    CorvelComboBox *scriptCombo;
    QPushButton *ok = nullptr, *cancel = nullptr;
    QFontDatabase database;
    // The current choice, which may differ from the list rows: a typed size is stored here without
    // moving the size list.
    QString family, script, style, size;
    // Entry i is the family in row i of familyList; familyHighlighted and setInitialFont rely on
    // this match.
    QStringList familyNames;
    QStringList scriptNames;
    std::list<int> scriptIds;
    bool usingStandardSizes = false;
    bool fixedPitchOnly = false;
};

namespace {

// One column: the label over a flat line edit over a flat list whose focus goes to the edit.
void makeColumn(QWidget *parent, const QString &text, const char *edit, const char *list, QLabel *&label,
                CorvelLineEdit *&lineEdit, CorvelListBox *&listBox)
{
    lineEdit = new CorvelLineEdit(parent, edit);
    lineEdit->setFocusPolicy(Qt::StrongFocus);
    listBox = new CorvelListBox(parent, list);
    listBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    listBox->setLineWidth(1);
    // Mouse and focus handling happens on the viewport as well as on the list itself, so both need
    // the proxy.
    listBox->viewport()->setFocusProxy(lineEdit);
    listBox->setFocusProxy(lineEdit);
    label = new QLabel(text, parent);
    // The buddy makes the label's mnemonic key move the focus to the edit.
    label->setBuddy(lineEdit);
    label->setIndent(2);
}

QSpacerItem *spacer(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Minimum);
}

} // namespace

FontDialog::FontDialog(bool fixedPitchOnly, QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : CorvelDialog(parent, name, true, "Font Dialog", QSize(500, 360), flags), d(new Private)
{
    setSizeGripEnabled(true);
    d->fixedPitchOnly = fixedPitchOnly;
    QWidget *frame = mainFrame();
    makeColumn(frame, tr("&Font"), "font-dialog-family-line-edit:flat", "font-dialog-family-list-box:flat",
               d->familyLabel, d->familyEdit, d->familyList);
    makeColumn(frame, tr("Font st&yle"), "font-dialog-style-line-edit:flat", "font-dialog-style-list-box:flat",
               d->styleLabel, d->styleEdit, d->styleList);
    makeColumn(frame, tr("&Size"), "font-dialog-size-line-edit:flat", "font-dialog-size-list-box:flat", d->sizeLabel,
               d->sizeEdit, d->sizeList);
    d->effects = new Q3VGroupBox(tr("Effects"), frame);
    d->strikeOut = new QCheckBox(tr("Stri&keout"), d->effects);
    d->underline = new QCheckBox(tr("&Underline"), d->effects);
    d->sampleBox = new Q3HGroupBox(tr("Sample"), frame, "sample text");
    d->sampleEdit = new QLineEdit(d->sampleBox);
    d->sampleEdit->setObjectName(QStringLiteral("r/w sample text"));
    d->sampleEdit->setText(QStringLiteral("AaBbYyZz"));
    d->sampleEdit->setAlignment(Qt::AlignCenter);
    d->scriptCombo = new CorvelComboBox(frame, "font-dialog-encoding-combo:flat", false);
    d->scriptCombo->setFocusPolicy(Qt::StrongFocus);
    d->scriptLabel = new QLabel(tr("Scr&ipt"), frame);
    d->scriptLabel->setObjectName(QStringLiteral("encoding label"));
    d->scriptLabel->setIndent(2);
    d->scriptLabel->setBuddy(d->scriptCombo);

    // Connected before the lists are filled, because selecting a row in code has to reach these
    // handlers too.
    connect(d->familyList, QOverload<int>::of(&Q3ListBox::highlighted), this,
            QOverload<int>::of(&FontDialog::familyHighlighted));
    connect(d->scriptCombo, QOverload<int>::of(&QComboBox::activated), this,
            QOverload<int>::of(&FontDialog::scriptHighlighted));
    connect(d->styleList, QOverload<const QString &>::of(&Q3ListBox::highlighted), this,
            &FontDialog::styleHighlighted);
    connect(d->sizeList, QOverload<const QString &>::of(&Q3ListBox::highlighted), this, &FontDialog::sizeHighlighted);
    connect(d->sizeEdit, &QLineEdit::textChanged, this, &FontDialog::sizeChanged);
    connect(d->strikeOut, &QCheckBox::clicked, this, &FontDialog::updateSample);
    connect(d->underline, &QCheckBox::clicked, this, &FontDialog::updateSample);

    updateFamilies();
    if (d->familyList->count() > 0)
        d->familyList->setCurrentItem(0);

    auto *grid = new Q3GridLayout(frame, 9, 6, 12, 0);
    grid->addWidget(d->familyLabel, 0, 0);
    grid->addWidget(d->styleLabel, 0, 2);
    grid->addWidget(d->sizeLabel, 0, 4);
    for (int column : {1, 3, 5})
        grid->addItem(spacer(6, 0), 0, column);
    grid->addWidget(d->familyEdit, 1, 0);
    grid->addWidget(d->styleEdit, 1, 2);
    grid->addWidget(d->sizeEdit, 1, 4);
    grid->addWidget(d->familyList, 2, 0);
    grid->addWidget(d->styleList, 2, 2);
    grid->addWidget(d->sizeList, 2, 4);
    grid->addItem(spacer(0, 12), 3, 0);
    grid->addWidget(d->effects, 4, 0);
    // Covers rows 4 to 7 and columns 2 to 4, beside the effects, script label and script combo in
    // column 0.
    grid->addWidget(d->sampleBox, 4, 2, 4, 3);
    grid->addWidget(d->scriptLabel, 5, 0);
    grid->addItem(spacer(0, 2), 6, 0);
    grid->addWidget(d->scriptCombo, 7, 0);
    grid->addItem(spacer(0, 12), 8, 0);
    grid->setColumnStretch(0, 38);
    grid->setColumnStretch(2, 24);
    grid->setColumnStretch(4, 10);

    addButtons(Ok, Cancel);
    d->ok = button(Ok);
    d->cancel = button(Cancel);
    if (modal)
        connect(d->ok, &QPushButton::clicked, this, &FontDialog::accept);
    // Slots run in the order they were connected, so with modal set accept has run by the time
    // fontSelected is emitted.
    connect(d->ok, &QPushButton::clicked, this, &FontDialog::emitSelectedFont);
    d->ok->setDefault(true);
    d->ok->setFixedWidth(80);
    connect(d->cancel, &QPushButton::clicked, this, &FontDialog::reject);
    d->cancel->setFixedWidth(80);

    updateScripts();
    // The first family was made current before there were scripts to pick its styles by.
    if (d->familyList->currentItem() >= 0)
        familyHighlighted(d->familyList->currentItem());
    for (QWidget *w : std::initializer_list<QWidget *>{d->familyEdit, d->styleEdit, d->sizeEdit, d->familyList,
                                                      d->styleList, d->sizeList})
        w->installEventFilter(this);
    d->familyEdit->setFocus(Qt::OtherFocusReason);
}

FontDialog::~FontDialog()
{
    delete d;
}

CorvelListBox *FontDialog::familyList() const { return d->familyList; }
CorvelListBox *FontDialog::styleList() const { return d->styleList; }
CorvelListBox *FontDialog::sizeList() const { return d->sizeList; }
CorvelLineEdit *FontDialog::sizeEdit() const { return d->sizeEdit; }
CorvelComboBox *FontDialog::scriptCombo() const { return d->scriptCombo; }
QLineEdit *FontDialog::sampleEdit() const { return d->sampleEdit; }
QCheckBox *FontDialog::strikeOutBox() const { return d->strikeOut; }
QCheckBox *FontDialog::underlineBox() const { return d->underline; }

void FontDialog::updateFamilies()
{
    const QStringList families = d->database.families();
    QStringList kept;
    // QFontInfo describes the font actually resolved for the family, so the pitch tested is that
    // of the font that would be drawn.
    for (const QString &family : families)
        if (!d->fixedPitchOnly || QFontInfo(QFont(family, -1, QFont::Normal, false)).fixedPitch())
            kept.append(family);
    setFamilies(kept);
}

// Replaces the rows and the names together to keep their indexes in step. It selects nothing, so
// the caller has to choose a row.
void FontDialog::setFamilies(const QStringList &families)
{
    d->familyList->clear();
    d->familyList->insertStringList(families);
    d->familyNames = families;
}

void FontDialog::familyHighlighted(int index)
{
    familyHighlighted(d->familyNames.value(index));
}

void FontDialog::familyHighlighted(const QString &family)
{
    d->familyEdit->setText(d->familyList->currentText());
    if (selectsAssociatedText() && d->familyEdit->hasFocus())
        d->familyEdit->selectAll();
    d->family = family;
    // While the script combo is still empty, during construction, the cascade stops here with only
    // the family recorded.
    if (d->scriptCombo->count() > 0)
        scriptHighlighted(d->scriptCombo->currentIndex());
}

void FontDialog::scriptHighlighted(int index)
{
    scriptHighlighted(d->scriptNames.value(index));
    auto id = d->scriptIds.begin();
    // The lower bound keeps a negative index from turning into a huge unsigned one, and the upper
    // bound stops at end(): with 5 scripts, index 9 advances 5 steps and the sample text is left
    // alone.
    std::advance(id, std::min<size_t>(size_t(std::max(index, 0)), d->scriptIds.size()));
    if (id != d->scriptIds.end())
        d->sampleEdit->setText(QFontDatabase::writingSystemSample(QFontDatabase::WritingSystem(*id)));
}

void FontDialog::scriptHighlighted(const QString &script)
{
    d->script = script;
    // Read before updateStyles clears the list, so the same style can be selected again in the new
    // family.
    const QString previous = d->styleList->currentText();
    updateStyles();
    if (d->styleList->count() == 0)
        return;
    // Going from a family in Bold to another that has Bold keeps it; otherwise the first style is
    // taken below. Either selection triggers styleHighlighted, which refills the sizes.
    for (uint i = 0; i < d->styleList->count(); ++i)
        if (d->styleList->text(int(i)) == previous) {
            d->styleList->setCurrentItem(int(i));
            break;
        }
    if (d->styleList->currentItem() < 0)
        d->styleList->setCurrentItem(0);
}

// Clears first, so a family without styles leaves an empty list, which scriptHighlighted checks
// for before selecting.
void FontDialog::updateStyles()
{
    d->styleList->clear();
    const QStringList styles = d->database.styles(d->family);
    if (styles.isEmpty()) {
        if (logMask & 2)
            logMessage("warning", 1, "FontDialog::updateStyles: Internal error, no styles for family \"%s\" with script \"%s\"",
                       qPrintable(d->family), qPrintable(d->script));
        return;
    }
    d->styleList->insertStringList(styles);
}

bool FontDialog::selectsAssociatedText() const
{
    return style()->styleHint(QStyle::SH_FontDialog_SelectAssociatedText, nullptr, this);
}

// Relies on ascending sizes and falls back to the last row. With 8, 10, 12, 14 in the list, 11
// selects 12 and 20 selects 14; 0, the value of an empty size, selects 8.
void FontDialog::selectSizeAtLeast(int points)
{
    const int count = int(d->sizeList->count());
    if (count == 0)
        return;
    int pick = count - 1;
    for (int i = 0; i < count - 1; ++i)
        if (d->sizeList->text(i).toInt() >= points) {
            pick = i;
            break;
        }
    d->sizeList->setCurrentItem(pick);
}

void FontDialog::styleHighlighted(const QString &style)
{
    d->styleEdit->setText(style);
    if (selectsAssociatedText() && d->styleEdit->hasFocus())
        d->styleEdit->selectAll();
    d->style = style;
    // Taken before the sizes are refilled, since selecting a new row overwrites d->size. A typed
    // 11 becomes 12 here if the new style offers 10 and 12.
    const int previous = d->size.toInt();
    updateSizes();
    selectSizeAtLeast(previous);
}

void FontDialog::updateSizes()
{
    d->sizeList->clear();
    const QList<int> sizes = d->database.pointSizes(d->family, d->style);
    // With no sizes the list stays empty, and selectSizeAtLeast then returns without selecting.
    if (sizes.isEmpty()) {
        if (logMask & 2)
            logMessage("warning", 1,
                       "FontDialog::updateSizes: Internal error, no pointsizes for family \"%s\" with script \"%s\"\n"
                       "and style \"%s\"",
                       qPrintable(d->family), qPrintable(d->script), qPrintable(d->style));
        return;
    }
    for (int size : sizes)
        d->sizeList->insertItem(QString::asprintf("%i", size));
}

void FontDialog::sizeHighlighted(const QString &size)
{
    // A changed text already runs sizeChanged, which stores the size. The assignment and update
    // below are still needed when the edit shows this text already, as textChanged is not emitted
    // then.
    d->sizeEdit->setText(size);
    if (selectsAssociatedText() && d->sizeEdit->hasFocus())
        d->sizeEdit->selectAll();
    d->size = size;
    updateSample();
}

void FontDialog::sizeChanged(const QString &text)
{
    bool number = false;
    text.toInt(&number);
    // A size being typed that is no number yet leaves the sample as it was.
    if (text == d->size || !number)
        return;
    // The size need not be in the list; the list keeps its current row while the sample takes the
    // typed value.
    d->size = text;
    updateSample();
}

void FontDialog::updateScripts()
{
    d->scriptCombo->clear();
    d->scriptNames.clear();
    d->scriptIds.clear();
    for (int id = 0; id <= 33; ++id) {
        const QString name = QFontDatabase::writingSystemName(QFontDatabase::WritingSystem(id));
        // Stopping at the first nameless id, not skipping it, leaves no gaps, so a combo row, its
        // name and its id all share one index.
        if (name.isEmpty())
            break;
        d->scriptNames.append(name);
        d->scriptIds.push_back(id);
    }
    if (d->scriptNames.isEmpty()) {
        if (logMask & 2)
            logMessage("warning", 1, "FontDialog::updateScripts: Internal error, no scripts for family \"%s\"",
                       qPrintable(d->family));
        return;
    }
    // Filling the combo does not emit activated, so no script handler runs here; the constructor
    // starts the cascade itself afterwards.
    for (const QString &name : d->scriptNames)
        d->scriptCombo->addItem(name);
}

QFont FontDialog::composedFont() const
{
    bool ok = false;
    int size = d->size.toInt(&ok);
    // Text such as "", "0" or "-3" gives 12 points, so the result has a usable size even while the
    // user is typing.
    if (!ok || size <= 0)
        size = 12;
    QFont result = d->database.font(d->family, d->style, size);
    result.setStrikeOut(d->strikeOut->isChecked());
    result.setUnderline(d->underline->isChecked());
    return result;
}

// The end of every cascade: it draws the sample in the current font and announces that font,
// whether or not it differs from the previous one.
void FontDialog::updateSample()
{
    const QFont current = composedFont();
    d->sampleEdit->setFont(current);
    emit fontHighlighted(current);
}

void FontDialog::emitSelectedFont()
{
    emit fontSelected(composedFont());
}

// Splits a name into foundry and family in one of three forms: "Sans [Maker]" gives Maker and
// Sans, "maker-Sans-Mono" gives maker and Sans-Mono, and a plain "Sans" gives an empty foundry. A
// bracket in first place does not count, as no family would remain.
void FontDialog::parseFontName(const QString &name, QString &foundry, QString &family)
{
    const int open = name.indexOf(QLatin1Char('['));
    const int close = name.lastIndexOf(QLatin1Char(']'));
    if (open > 0 && close > open) {
        family = name.left(open).trimmed();
        foundry = name.mid(open + 1, close - open - 1).trimmed();
    } else if (name.contains(QLatin1Char('-'))) {
        foundry = name.section(QLatin1Char('-'), 0, 0).trimmed();
        family = name.section(QLatin1Char('-'), 1).trimmed();
    } else {
        foundry.clear();
        family = name.trimmed();
    }
}

void FontDialog::setInitialFont(const QFont &font)
{
    // A blank current item makes the next selection a change, so the styles and sizes follow it.
    d->familyList->insertItem(QString());
    // Being last, the blank row shifts no other, so rows still match familyNames.
    const int blank = int(d->familyList->count()) - 1;
    {
        // The blank row has no entry in familyNames, so its selection must not reach
        // familyHighlighted.
        const QSignalBlocker blocker(d->familyList);
        d->familyList->setCurrentItem(blank);
    }
    QString foundry, family;
    parseFontName(font.family(), foundry, family);
    // An exact foundry and family match ends the search. Otherwise the best substitute wins: level
    // 1 is the last resort family, 2 the default family, 3 the same family from another foundry. A
    // higher level replaces a lower one, and within a level the first match stays.
    int found = -1, fallback = -1, level = 0;
    for (int i = 0; i < d->familyNames.size() && found < 0; ++i) {
        QString itemFoundry, itemFamily;
        parseFontName(d->familyNames.at(i), itemFoundry, itemFamily);
        if (itemFoundry == foundry && itemFamily == family) {
            found = i;
        } else if (level == 0 && itemFamily == font.lastResortFamily()) {
            fallback = i;
            level = 1;
        } else if (level < 2 && itemFamily == font.defaultFamily()) {
            fallback = i;
            level = 2;
        } else if (level < 3 && itemFamily == family) {
            fallback = i;
            level = 3;
        }
    }
    // With no match at all the first family is taken. The selection runs the cascade, so the
    // styles and sizes used below are those of this family.
    d->familyList->setCurrentItem(found >= 0 ? found : fallback >= 0 ? fallback : 0);
    d->familyList->removeItem(blank);

    const QString styleName = d->database.styleString(font);
    if (!styleName.isEmpty())
        for (uint i = 0; i < d->styleList->count(); ++i)
            if (d->styleList->text(int(i)) == styleName) {
                d->styleList->setCurrentItem(int(i));
                break;
            }
    if (d->sizeList->count() > 0) {
        const int points = QFontInfo(font).pointSize();
        selectSizeAtLeast(points);
        // Must follow the list selection, which puts its own size in the edit. For 11 points
        // between rows 10 and 12 the list stands on 12, while the edit, and through sizeChanged
        // the stored size, become 11.
        d->sizeEdit->setText(QString::number(points));
    }
    d->strikeOut->setChecked(font.strikeOut());
    d->underline->setChecked(font.underline());
    // setChecked does not emit clicked, so the sample has to be refreshed explicitly for the
    // effects.
    updateSample();
}

QFont FontDialog::run(bool *ok, const QFont *initial, bool fixedPitchOnly, QWidget *parent, const char *name)
{
    // Returned unchanged on cancel: the initial font, or the application's default font when none
    // was given. The ok pointer may be null.
    QFont result = initial ? *initial : QFont();
    FontDialog dialog(fixedPitchOnly, parent, name, true);
    if (initial)
        dialog.setInitialFont(*initial);
    dialog.setCaption(tr("Select Font"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        result = dialog.composedFont();
    if (ok)
        *ok = accepted;
    return result;
}

QFont FontDialog::getFont(bool *ok, const QFont &initial, bool fixedPitchOnly, QWidget *parent, const char *name)
{
    return run(ok, &initial, fixedPitchOnly, parent, name);
}

QFont FontDialog::getFont(bool *ok, bool fixedPitchOnly, QWidget *parent, const char *name)
{
    return run(ok, nullptr, fixedPitchOnly, parent, name);
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<CorvelLineEdit *>(watched);
    // Maps an edit to the list below it; for any other watched object, the lists included, this is
    // null.
    CorvelListBox *list = edit == d->familyEdit ? d->familyList
                          : edit == d->styleEdit ? d->styleList
                          : edit == d->sizeEdit  ? d->sizeList
                                                 : nullptr;
    if (event->type() == QEvent::KeyPress) {
        // Also reached when the key forwarded below arrives at the list, which carries this filter
        // too; returning false lets the list handle it.
        if (!list)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            const int before = list->currentItem();
            // The list moves while the focus stays in the edit, and its highlight signal puts the
            // new entry's text there. Returning true afterwards keeps the edit from handling the
            // key as well.
            QCoreApplication::sendEvent(list, event);
            if (list->currentItem() != before && selectsAssociatedText())
                edit->selectAll();
            return true;
        }
    } else if (list && event->type() == QEvent::FocusIn && selectsAssociatedText()) {
        edit->selectAll();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == d->familyList)
            d->familyEdit->setFocus();
        else if (watched == d->styleList)
            d->styleEdit->setFocus();
        else if (watched == d->sizeList)
            d->sizeEdit->setFocus();
    }
    return CorvelDialog::eventFilter(watched, event);
}
