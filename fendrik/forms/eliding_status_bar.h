// A status bar for lines that may be longer than the bar, such as the index builder's
// progress line with a document's path at its end: a line that fits is shown whole. A
// progress line too long loses the start of its path, so that the time, the counter
// and the end of the file name stay in view; any other line too long is cut in the
// middle, keeping its start (the time) and its end. The whole line is always the tool
// tip. The message itself, as currentMessage() returns it, is never changed.
#pragma once

#include <QStatusBar>
#include <QString>

class ElidingStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit ElidingStatusBar(QWidget* parent = nullptr);

    // The message as it is drawn at the bar's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the message is drawn: where QStatusBar draws it.
    QRect TextRect() const;
};
