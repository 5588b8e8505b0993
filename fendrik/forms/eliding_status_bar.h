// A status bar for lines that may be longer than the bar, such as the index builder's
// progress line with a document's path at its end: a line that fits is shown whole, a
// longer one is cut in the middle, so that its start (the time) and its end (the file
// name) stay in view; the whole line is always the tool tip. The message itself, as
// currentMessage() returns it, is never changed.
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
