/*
 * Draws one property row, picks the editing widgets that fit the property's type, and writes an
 * edited text back to the value. Texts from the choice list, the target selector and the dialog
 * all end in the two-argument setValue(), which asks maySetIn() before it stores anything and then
 * tells the view. Painting reads the value afresh, so a stored change shows at the next repaint.
 * The row points at its PropertyValue without owning it, so the value must outlive the row or be
 * replaced through setPropertyValue().
 */
#include "PropertyListViewItem.h"
#include "CorvelMessageBox.h"
#include "EditPropertyWithDialog.h"
#include "PropertyEditorHost.h"
#include "PropertyListView.h"
#include "PropertyValueSources.h"

#include <base/core/Logging.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/narrowing/TargetSelectionWidget.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Header.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QApplication>
#include <QPainter>

namespace {

// The trailing blank lets sourcesText() append "in" directly.
QString elementKindText(const ProjectElement *element)
{
    if (StandardProjectSystem::isSolution(element))
        return QStringLiteral("solution ");
    if (StandardProjectSystem::isProject(element))
        return QStringLiteral("project ");
    if (StandardProjectSystem::isFolder(element))
        return QStringLiteral("folder ");
    return QString();
}

bool styleSheetActive()
{
    return !qApp->styleSheet().isEmpty();
}

// A small sheet-of-paper picture drawn before each property's name.
QPixmap propertyPicture()
{
    static QPixmap picture;
    if (picture.isNull()) {
        picture = QPixmap(10, 12);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::white);
        p.drawRect(0, 0, 9, 11);
        p.setPen(QColor(0x6a, 0x83, 0xa8));
        for (int y : {3, 6, 9})
            p.drawLine(2, y, 7, y);
    }
    return picture;
}

// Turns a stored font description into readable text such as "Courier, 10pt, Bold Italic".
QString fontText(const QString &text)
{
    QFont font;
    font.fromString(text);
    QString shown = QStringLiteral("%1, %2pt").arg(font.family()).arg(font.pointSize());
    const bool bold = font.weight() > 50;
    if (bold && font.italic())
        shown += QLatin1String(", Bold Italic");
    else if (bold)
        shown += QLatin1String(", Bold");
    else if (font.italic())
        shown += QLatin1String(", Italic");
    return shown;
}

} // namespace

PropertyListViewItem::PropertyListViewItem(Q3ListView *view, Q3ListViewItem *after, PropertyValue *value,
                                           bool showValueState)
    : AdornedListViewItem(view, after), value(value), valueState(showValueState)
{
    // Repeated in this body because the base constructor ran before the value was set and before
    // text() could resolve to this class.
    widthChanged();
}

PropertyListViewItem::PropertyListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, PropertyValue *value,
                                           bool showValueState)
    : AdornedListViewItem(parent, after), value(value), valueState(showValueState)
{
    widthChanged();
}

PropertyListViewItem::~PropertyListViewItem()
{
    value = nullptr;
}

// The old value is read before it is replaced, so it must still exist when the row is rebound. The
// row repaints only when the text differs.
void PropertyListViewItem::setPropertyValue(PropertyValue *newValue)
{
    const QString oldText = value ? value->value() : QString();
    value = newValue;
    if ((newValue ? newValue->value() : QString()) != oldText)
        repaint();
}

QString PropertyListViewItem::text(int column) const
{
    if (column > 0)
        return AdornedListViewItem::text(column);
    // Asked each time, so a changed class text shows at the next repaint.
    return value && value->propertyClass() ? value->propertyClass()->shortDescription() : QString();
}

void PropertyListViewItem::setText(int column, const QString &text)
{
    // Column 0 keeps no text of its own: text() takes it from the property class, so a stored one
    // would never show.
    if (column > 0)
        AdornedListViewItem::setText(column, text);
    else
        logWarningText(QStringLiteral("Can't set text of column 0 in PropertyListViewItem::setText()"));
}

// Only forwards to the base.
void PropertyListViewItem::setup()
{
    AdornedListViewItem::setup();
}

int PropertyListViewItem::width(const QFontMetrics &fm, const Q3ListView *view, int column) const
{
    // A row below a heading needs extra room because paintCell() starts it at 15 pixels instead of
    // 4.
    return AdornedListViewItem::width(fm, view, column) + (column == 0 && Q3ListViewItem::parent() ? 20 : 0);
}

// Column 1 is ordered by state, not by the shown text. A value outside the project compares below
// a project value, a set project value below one that is not set, and equal states fall back on
// the name in column 0.
int PropertyListViewItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    if (column != 1)
        return AdornedListViewItem::compare(other, column, ascending);
    if (other && other->rtti() == Rtti) {
        PropertyValue *otherValue = static_cast<PropertyListViewItem *>(other)->value;
        const bool mine = dynamic_cast<ProjectPropertyValue *>(value);
        const bool theirs = dynamic_cast<ProjectPropertyValue *>(otherValue);
        if (mine != theirs)
            return mine ? 1 : -1;
        if (mine) {
            const bool mineSet = isPropertyValueSet(value);
            const bool theirsSet = isPropertyValueSet(otherValue);
            if (mineSet != theirsSet)
                return mineSet ? -1 : 1;
        }
    }
    return AdornedListViewItem::compare(other, 0, ascending);
}

QString PropertyListViewItem::adornmentText(int column, int part) const
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    if (column != 1 || part != 0 || !valueState || !projectValue)
        return AdornedListViewItem::adornmentText(column, part);
    // The tag grows while the sources are walked. An entry for this very element and configuration
    // gives "modified", and the first entry from elsewhere adds "inherits" and ends the loop. An
    // own entry followed by two from parents gives "modified;inherits", parents alone give
    // "inherits", and no usable entry leaves the tag empty.
    QString tag;
    for (const PropertyValueTraceEntry &source : propertyValueSources(projectValue)) {
        if (!source.element)
            continue;
        if (source.element == projectValue->element() && source.configuration == projectValue->configuration()) {
            tag = QStringLiteral("modified");
            continue;
        }
        tag = tag.isEmpty() ? QStringLiteral("inherits") : tag + QLatin1String(";inherits");
        break;
    }
    return tag;
}

QString PropertyListViewItem::settingText() const
{
    if (!value || !value->propertyClass())
        return QString();
    const PropertyClass *propertyClass = value->propertyClass();
    const int type = value->propertyClass()->type();
    const QString raw = value->value();
    // An empty string list shows nothing, while other types show "None". paintCell() repeats this
    // test to choose the italic font, so the two must stay in step.
    if (raw.isEmpty())
        return type == PropertyType::StringList ? QString() : QStringLiteral("None");
    const bool integer =
        type == PropertyType::Integer || type == PropertyType::IntegerRange || type == PropertyType::IntegerHex;
    // The special text replaces number and suffix alike. With special text "Unlimited" and suffix
    // "KB", 0 shows as "Unlimited", while 64 goes on to get the suffix. Hexadecimal values take
    // part in this test but are otherwise shown as written.
    if (integer && value->intValue() == 0 && !propertyClass->specialValueText().isEmpty())
        return propertyClass->specialValueText();
    QString shown;
    if (type == PropertyType::Font || type == PropertyType::FixedPitchFont)
        shown = fontText(raw);
    else if (type == PropertyType::String)
        shown = QString(raw).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    else if (type == PropertyType::Integer || type == PropertyType::IntegerRange)
        shown = propertyClass->integerText(value->intValue());
    else
        shown = raw;
    if (!propertyClass->suffix().isEmpty())
        shown += QLatin1Char(' ') + propertyClass->suffix();
    return shown;
}

void PropertyListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int)
{
    // Done at each paint, so the open editors are placed again whenever the row is redrawn.
    layoutEditors();
    Q3ListView *lv = listView();
    if (!lv)
        return;
    const int h = height();
    // The margin becomes the left edge of the text once a picture is drawn. In column 0 below a
    // heading, the default 10 pixel picture puts the text at 15 + 10 + 4 = 29.
    int margin = column == 0 && Q3ListViewItem::parent() ? 15 : 4;
    p->save();
    if (lv->currentItem() == this)
        paintCellBackground(p, lv->palette(), QRect(0, 0, width, h));
    else
        p->fillRect(0, 0, width, h, cg.base());
    p->setFont(CorvelListView::itemFont(lv, column, isBold(), isUnderlined(), isFixedFont()));
    const QPixmap *pm = pixmap(column);
    // Declared outside the branch because pm may point at it until the picture is drawn.
    QPixmap picture;
    if (column == 0 && !pm && !styleSheetActive()) {
        picture = propertyPicture();
        pm = &picture;
    }
    if (pm && column <= 1) {
        p->drawPixmap(margin, (h - pm->height()) / 2, *pm);
        margin += pm->width() + 4;
    }
    const bool readOnly = value && value->isReadOnly();
    if (column == 1) {
        const QString shown = settingText();
        // Tests the value, not the shown text, so a value that really reads "None" is not set in
        // italics.
        const bool none = value && value->value().isEmpty() && value->propertyClass()->type() != PropertyType::StringList;
        if (none) {
            QFont italic = p->font();
            italic.setItalic(true);
            p->setFont(italic);
            if (readOnly)
                p->setPen(cg.mid());
        } else {
            p->setPen(readOnly ? cg.mid() : styleSheetActive() ? cg.text() : QColor(Qt::black));
        }
        const QRect textRect(margin, 0, width - margin, h);
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        // Measured after the font has been chosen, so an italic "None" counts with its own width.
        const int textWidth = shown.isEmpty() ? 0 : p->fontMetrics().horizontalAdvance(shown);
        // Only the first part with a tag is painted. It starts 8 pixels after the text: with
        // margin 4 and a text 60 wide, at x = 72. Without a text it starts at the margin.
        for (int part = 0; part < 3; ++part) {
            const QString tag = adornmentText(1, part);
            if (tag.isEmpty())
                continue;
            const int x = margin + (shown.isEmpty() ? 0 : textWidth + 8);
            paintBadge(p, tag, QRect(x, 0, width - x, h));
            break;
        }
    } else {
        p->setPen(cg.text());
        p->drawText(QRect(margin, 0, width - margin, h), Qt::AlignLeft | Qt::AlignVCenter, text(column));
    }
    p->setPen(gridLineColor(lv->palette()));
    p->drawLine(-99, h - 1, width, h - 1);
    if (column >= 1)
        p->drawLine(0, 0, 0, h - 1);
    p->restore();
}

void PropertyListViewItem::createEditors()
{
    if (!value || value->isReadOnly() || !value->propertyClass())
        return;
    PropertyEditorHost *host = PropertyEditorHost::current();
    const int type = value->propertyClass()->type();
    const bool categorised = !value->propertyClass()->enumerationCategories().isEmpty();
    // The order of the tests matters: a special editor of the host wins over the type, so even a
    // plain string gets no line edit then. Enumerations with categories fall through to the last
    // branch, in line with editProperty(), which sends them to the dialog.
    if (host && host->hasPropertyEditor(value)) {
        addEditButtonClicked();
    } else if (type == PropertyType::IntegerHex || type == PropertyType::String || type == PropertyType::FileName
               || type == PropertyType::ProjFileName || type == PropertyType::DirPath || type == 18) {
        addLineEditWithButton();
        showValueInEditor();
    } else if ((type == PropertyType::Boolean || type == PropertyType::Enumeration) && !categorised) {
        addEditButton();
    } else {
        addEditButtonClicked();
    }
    layoutEditors();
}

// Also puts the stored text back after a refused change. Signals are blocked so that filling the
// field is not taken for input by the user. With another kind of editor, or none, nothing happens.
void PropertyListViewItem::showValueInEditor()
{
    if (auto *line = qobject_cast<CorvelLineEdit *>(editor())) {
        const QSignalBlocker blocker(line);
        line->setText(value ? value->value() : QString());
    }
}

// Returns true when the value may be stored. The question is put only for a project value in a
// visible configuration other than "Common" for which configurationElement() finds nothing; the
// remaining cases pass at once.
bool PropertyListViewItem::maySetIn(PropertyValue *target)
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(target);
    auto *element = projectValue ? static_cast<ProjectElement *>(projectValue->element()) : nullptr;
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    if (!system)
        return true;
    const QString configuration = projectValue->configuration();
    if (StandardProjectSystem::configurationElement(element, configuration)
        || configuration == QLatin1String("Common"))
        return true;
    if (!system->configurationNames(element, StandardProjectSystem::IncludeVisible).contains(configuration))
        return true;
    // Only the last configuration agreed to is remembered: after a Yes for A and then for B, a
    // change in A goes through the question again.
    if (configuration == confirmedConfiguration)
        return true;
    // The names are escaped because the body is markup. They go into one arg() call, so a "%2"
    // inside a property's description is not itself replaced.
    const QString body =
        QStringLiteral("<p>You are setting the property <b>%1</b> in the configuration <b>%2</b> which is a public "
                       "configuration.</p><p>We strongly recommend that you only set properties in private "
                       "configurations so they are correctly inherited by other public configurations.</p><p>Are "
                       "you sure you wish to set this property in the <b>%3</b> configuration?</p>")
            .arg(target->propertyClass()->shortDescription().toHtmlEscaped(), configuration.toHtmlEscaped(),
                 configuration.toHtmlEscaped());
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Warning, listView(), QString(), QStringLiteral("Setting property in public configuration"),
        body,
        CorvelDialog::Yes, CorvelDialog::No | CorvelDialog::EscapeButton,
        0, environmentSetting(QStringLiteral("Environment/Properties Windows/Public Setting Check")));
    // Escape is tied to No, so closing the box that way also refuses the change.
    if (answer != CorvelDialog::Yes)
        return false;
    confirmedConfiguration = configuration;
    return true;
}

// The text goes to the target, but the view is told about the row's own value; the callers in this
// class pass the same object for both.
void PropertyListViewItem::setValue(PropertyValue *target, const QString &text)
{
    if (!target)
        return;
    if (!maySetIn(target)) {
        // The line edit still shows the refused text, so the stored one is put back.
        showValueInEditor();
        return;
    }
    target->setPropertyValue(text);
    repaint();
    if (auto *view = qobject_cast<PropertyListView *>(listView()))
        view->propertyValueEdited(value);
}

void PropertyListViewItem::setValue(const QString &text)
{
    setValue(value, text);
}

void PropertyListViewItem::setValue()
{
    if (choiceList()) {
        // The text is read before the list is closed, since the widget may not survive that, and
        // the list is closed before setValue(), which can open a message box. The target selector
        // follows the same order.
        const QString text = choiceList()->currentText();
        closeChoiceList();
        setValue(value, text);
    } else if (targetSelector()) {
        const QString text = targetSelector()->chosenName();
        closeTargetSelector();
        setValue(value, text);
    }
}

void PropertyListViewItem::editProperty()
{
    if (!value || !value->propertyClass())
        return;
    PropertyEditorHost *host = PropertyEditorHost::current();
    const int type = value->propertyClass()->type();
    // The drop-down list serves only booleans and enumerations without categories, and only when
    // the host does not claim the property for its dialog.
    if ((host && host->usesPropertyDialog(value))
        || (type != PropertyType::Boolean && type != PropertyType::Enumeration)
        || !value->propertyClass()->enumerationCategories().isEmpty()) {
        editPropertyUsingDialog();
        return;
    }
    // A call while the list is open closes it and leaves the value unchanged.
    if (choiceList()) {
        closeChoiceList();
        return;
    }
    QStringList choices = value->propertyClass()->enumeration();
    // The value's number is passed along as the entry to preselect, so the fallback must list "No"
    // at 0 and "Yes" at 1.
    if (choices.isEmpty() && type == PropertyType::Boolean)
        choices = QStringList{QStringLiteral("No"), QStringLiteral("Yes")};
    if (!choices.isEmpty())
        showChoiceList(choices, value->intValue());
}

void PropertyListViewItem::editPropertyUsingDialog()
{
    if (!value)
        return;
    // The dialog works on a copy where the value gives one, so what it does before it is
    // accepted never reaches the value itself. The accepted text is set on the row's own value:
    // a copy that keeps its own text would take the change away with it.
    PropertyValue *editing = value->clone();
    if (!editing)
        editing = value;
    QString text;
    bool accepted = false;
    editPropertyWithDialog(editing, text, accepted);
    if (accepted) {
        setValue(value, text);
        // Shows what is stored now, which is still the old text when setValue() was refused.
        showValueInEditor();
    }
    // Without a clone the dialog worked on the row's own value, which must not be deleted here.
    if (editing != value)
        delete editing;
}

// Builds one line per inherited source, such as "abc" from project in Release configuration.
// Unlike adornmentText(), it does not stop at the first one. The row's own entry is left out, so a
// value set only here gives an empty text.
QString PropertyListViewItem::sourcesText() const
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    if (!projectValue)
        return QString();
    QString text;
    for (const PropertyValueTraceEntry &source : propertyValueSources(projectValue)) {
        if (!source.element || (source.element == projectValue->element()
                                && source.configuration == projectValue->configuration()))
            continue;
        // The tip is rich text: option values such as "<stdio.h>" must show as written.
        text += QLatin1Char('"') + source.value.toHtmlEscaped() + QLatin1String("\" from ")
                + elementKindText(source.element) + QLatin1String("in ") + source.configuration.toHtmlEscaped()
                + QLatin1String(" configuration<br/>");
    }
    return text;
}
