// Drawing the status bar's message cut in the middle; see eliding_status_bar.h.
#include "fendrik/forms/eliding_status_bar.h"

#include <QPainter>
#include <QStyleOption>

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        setToolTip(text);
        update();
    });
}

QRect ElidingStatusBar::TextRect() const { return rect().adjusted(15, 0, -1, 0); }

QString ElidingStatusBar::ShownText() const {
    return fontMetrics().elidedText(currentMessage(), Qt::ElideMiddle, TextRect().width());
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
