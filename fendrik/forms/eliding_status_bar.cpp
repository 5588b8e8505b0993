// Drawing the status bar's message cut to the bar's width; see eliding_status_bar.h.
#include "fendrik/forms/eliding_status_bar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOption>
#include <optional>

#include "common/index_format.h"

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        setToolTip(text);
        update();
    });
}

QRect ElidingStatusBar::TextRect() const { return rect().adjusted(15, 0, -1, 0); }

QString ElidingStatusBar::ShownText() const {
    const QString line = currentMessage();
    const std::optional<qsizetype> pathStart = ProgressLinePathStart(line);
    const QFontMetricsF metrics(font());
    const qreal width = TextRect().width();
    if (pathStart && metrics.horizontalAdvance(line) > width) {
        // The counter is what the user watches: the path gives way, from its start.
        const QString lead = line.left(*pathStart);
        const QString path = line.mid(*pathStart);
        const qreal room = width - metrics.horizontalAdvance(lead);
        const QString shownPath = metrics.elidedText(path, Qt::ElideLeft, room);
        // Without room for the ellipsis, the line is cut as any other.
        if (room > 0 && shownPath.isEmpty() == path.isEmpty()) return lead + shownPath;
    }
    return fontMetrics().elidedText(line, Qt::ElideMiddle, TextRect().width());
}

void ElidingStatusBar::paintEvent(QPaintEvent*) {
    // As QStatusBar paints a bar without widgets of its own, with the text elided.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    if (currentMessage().isEmpty()) return;
    painter.setPen(palette().windowText().color());
    painter.drawText(TextRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     ShownText());
}
