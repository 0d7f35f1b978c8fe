#include "platform/japanesecalendar.h"

#include <QBoxLayout>
#include <QLocale>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>

#include <utility>

JapaneseCalendar::JapaneseCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    for (const auto& [day, color] :
         {std::pair{Qt::Sunday, QColor(Qt::red)}, std::pair{Qt::Saturday, QColor(Qt::blue)}}) {
        QTextCharFormat format = weekdayTextFormat(day);
        format.setForeground(color);
        setWeekdayTextFormat(day, format);
    }
    // The header's buttons and the year's spin box are Qt's own, known by the names Qt's
    // style sheets use for them; without them the calendar keeps Qt's header.
    m_yearButton = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    putYearFirst();
    // Qt writes the bare year on the button whenever the page changes and whenever a year has
    // been typed in, the page changed or not; the typing ends with the spin box's
    // editingFinished (Enter, or the keyboard going elsewhere at a click), after Qt's own
    // handling. The spin box itself keeps the bare number, which Qt reads the year back from.
    connect(this, &QCalendarWidget::currentPageChanged, this, &JapaneseCalendar::showYear);
    if (auto* yearEdit = findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit")))
        connect(yearEdit, &QSpinBox::editingFinished, this, &JapaneseCalendar::showYear);
    showYear();
}

void JapaneseCalendar::putYearFirst() {
    auto* monthButton = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* layout = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr;
    if (!layout || !monthButton || !m_yearButton) return;
    const int monthAt = layout->indexOf(monthButton);
    const int yearAt = layout->indexOf(m_yearButton);
    if (monthAt < 0 || yearAt <= monthAt) return;
    layout->insertItem(monthAt, layout->takeAt(yearAt));
    // Between the two stands the space that keeps the month in its place while the year's
    // spin box covers the year button; it stays beside the year.
    if (QLayoutItem* holder = layout->itemAt(yearAt); holder && holder->spacerItem())
        layout->insertItem(monthAt + 1, layout->takeAt(yearAt));
}

void JapaneseCalendar::showYear() {
    if (m_yearButton) m_yearButton->setText(QString::number(yearShown()) + u'年');
}
