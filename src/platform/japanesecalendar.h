#pragma once
// The date chooser's calendar as Japanese calendars are read: the year before the month in
// its header (2026年 12月), weeks from Sunday, Sundays red and Saturdays blue, Japanese month
// and day names and no week numbers. Qt's own calendar heads the page "12月 2026" and paints
// both weekend days red.
#include <QCalendarWidget>

class QToolButton;

class JapaneseCalendar final : public QCalendarWidget {
public:
    explicit JapaneseCalendar(QWidget* parent = nullptr);

private:
    void putYearFirst();
    void showYear();

    QToolButton* m_yearButton = nullptr;
};
