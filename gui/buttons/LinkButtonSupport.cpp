#include "LinkButtonSupport.h"

#include <gui/paint/ToolkitLook.h>
#include <project/diagnostics/Bookmark.h>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QUrl>

namespace LinkButtonSupport {

void setUp(QToolButton *button, double scale, bool expanding)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    if (expanding)
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (scale != 1.0) {
        QFont f = button->font();
        f.setPointSize(int(f.pointSize() * scale));
        button->setFont(f);
    }
}

QColor linkColor(const QPalette &palette)
{
    return applicationStyleSheetLoaded ? palette.color(QPalette::Text) : QColor(0, 51, 128);
}

QFont textFont(const QToolButton *button, const QFont &painterFont, bool noUnderline)
{
    QFont f = painterFont;
    if (button->testAttribute(Qt::WA_UnderMouse))
        f.setUnderline(!noUnderline);
    return f;
}

bool dragBookmark(QToolButton *button, const Bookmark &bookmark, const QString &link, const QPoint &pressPos,
                  QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->pos() - pressPos).manhattanLength() < QApplication::startDragDistance())
        return false;
    event->accept();
    // The bookmark names the target; a button without one drags its link.
    const QString target = bookmark.isNull() ? link : bookmark.url();
    auto *data = new QMimeData;
    data->setText(bookmark.title().isEmpty() ? target : bookmark.title());
    if (!target.isEmpty())
        data->setUrls({QUrl::fromUserInput(target)});
    auto *drag = new QDrag(button);
    drag->setMimeData(data);
    button->setDown(false);
    drag->exec(Qt::CopyAction);
    return true;
}

void paintBackground(QToolButton *button, QPainter &p)
{
    if (!button->testAttribute(Qt::WA_NoSystemBackground))
        p.fillRect(button->rect(), button->palette().color(QPalette::Base));
}

} // namespace LinkButtonSupport
