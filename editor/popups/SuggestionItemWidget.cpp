#include "SuggestionItemWidget.h"
#include "CodeEditSuggestion.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

namespace {

// The row text is rich text. One without tags, entities, runs of spaces or other whitespace
// shows the same as plain text without its leading space, and a plain label costs a fraction
// of a rich one to build and lay out.
QLabel *rowTextLabel(const QString &text, QWidget *parent)
{
    const bool plain = !text.contains(QLatin1String("  ")) && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('<') || c == QLatin1Char('&') || (c.isSpace() && c != QLatin1Char(' '));
    });
    const int lead = text.startsWith(QLatin1Char(' ')) ? 1 : 0;
    auto *label = new QLabel(plain ? text.mid(lead) : text, parent);
    label->setTextFormat(plain ? Qt::PlainText : Qt::RichText);
    return label;
}

} // namespace

SuggestionItemWidget::SuggestionItemWidget(CodeEditSuggestion *suggestion, const QPixmap &icon, const QFont &font)
    : shown(suggestion)
{
    setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *picture = new QLabel(this);
    if (!icon.isNull())
        picture->setPixmap(icon);
    layout->addWidget(picture);
    layout->addWidget(rowTextLabel(suggestion->label(), this));
    layout->addStretch();
    const QString detail = suggestion->detail();
    if (!detail.isEmpty()) {
        auto *bold = new QLabel(QStringLiteral("<b>") + detail + QStringLiteral("</b> "), this);
        bold->setTextFormat(Qt::RichText);
        layout->addWidget(bold);
    }
}

SuggestionItemWidget::~SuggestionItemWidget() = default;

void SuggestionItemWidget::setRow(QListWidget *owner, QListWidgetItem *row)
{
    list = owner;
    item = row;
}

void SuggestionItemWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The first row is what accepting takes while no row is current.
    if (!list || list->currentRow() >= 0 || list->row(item) != 0)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
