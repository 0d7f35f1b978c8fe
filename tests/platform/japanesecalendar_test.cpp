// The date chooser's calendar, offscreen: what its header says, left to right, and the colours
// its day names and dates are painted in.
#include "platform/japanesecalendar.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// The header's visible buttons with text, as they stand from left to right.
QString header(const JapaneseCalendar& calendar) {
    std::vector<const QToolButton*> buttons;
    for (const QToolButton* b : calendar.findChildren<QToolButton*>())
        if (b->isVisible() && !b->text().isEmpty()) buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(),
              [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
    QString text;
    for (const QToolButton* b : buttons) text += b->text();
    return text;
}

class Calendar : public ::testing::Test {
protected:
    void SetUp() override {
        calendar.setCurrentPage(2026, 12);
        calendar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
        QApplication::processEvents();
    }

    // The colour a cell of the month view is painted in: the day names' row, or the cell
    // that shows day `day` of the month on show.
    QColor dayNameColor(const QString& name) const { return cellColor(name); }
    QColor dateColor(int day) const { return cellColor(QString::number(day), true); }

    QColor cellColor(const QString& text, bool inMonth = false) const {
        const auto* view = calendar.findChild<QTableView*>();
        EXPECT_NE(view, nullptr);
        if (!view) return {};
        const QAbstractItemModel* model = view->model();
        for (int row = inMonth ? 1 : 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex at = model->index(row, column);
                if (model->data(at).toString() != text) continue;
                // Days of the next month share the last rows; the first two weeks hold days
                // 1 to 14 of this month only.
                if (inMonth && text.toInt() <= 14 && row > 3) continue;
                return model->data(at, Qt::ForegroundRole).value<QBrush>().color();
            }
        ADD_FAILURE() << "no cell " << text.toStdString();
        return {};
    }

    JapaneseCalendar calendar;
};

TEST_F(Calendar, HeadsThePageWithTheYearBeforeTheMonth) {
    EXPECT_EQ(header(calendar), QStringLiteral("2026年12月"));
    calendar.setCurrentPage(2027, 1);
    QApplication::processEvents();
    EXPECT_EQ(header(calendar), QStringLiteral("2027年1月"));
    calendar.showNextMonth();
    QApplication::processEvents();
    EXPECT_EQ(header(calendar), QStringLiteral("2027年2月"));
}

TEST_F(Calendar, AYearTypedInKeepsTheYearMark) {
    auto* yearButton = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit = calendar.findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_NE(yearButton, nullptr);
    ASSERT_NE(yearEdit, nullptr);
    // A new year, then the same one again, each taken with Enter or with a click on the
    // month view.
    for (int year : {2030, 2030, 2031, 2031})
        for (bool enter : {true, false}) {
            yearButton->click();
            ASSERT_TRUE(yearEdit->isVisible());
            yearEdit->setValue(year);
            if (enter)
                QTest::keyClick(yearEdit, Qt::Key_Return);
            else
                QTest::mouseClick(calendar.findChild<QTableView*>()->viewport(), Qt::LeftButton, {},
                                  QPoint(5, 5));
            QApplication::processEvents();
            EXPECT_FALSE(yearEdit->isVisible());
            EXPECT_EQ(calendar.yearShown(), year);
            EXPECT_EQ(header(calendar), QStringLiteral("%1年12月").arg(year)) << enter;
        }
}

TEST_F(Calendar, SundaysAreRedAndSaturdaysBlue) {
    EXPECT_EQ(dayNameColor(QStringLiteral("日")), QColor(Qt::red));
    EXPECT_EQ(dayNameColor(QStringLiteral("土")), QColor(Qt::blue));
    const QColor weekday = dayNameColor(QStringLiteral("月"));
    EXPECT_NE(weekday, QColor(Qt::red));
    EXPECT_NE(weekday, QColor(Qt::blue));
    // December 2026: the 5th is a Saturday, the 6th a Sunday, the 7th a Monday.
    EXPECT_EQ(dateColor(5), QColor(Qt::blue));
    EXPECT_EQ(dateColor(6), QColor(Qt::red));
    EXPECT_EQ(dateColor(7), weekday);
    EXPECT_EQ(dateColor(12), QColor(Qt::blue));
}

TEST_F(Calendar, WeeksStartOnSundayWithoutWeekNumbers) {
    const auto* view = calendar.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    QStringList names;
    for (int column = 0; column < model->columnCount(); ++column)
        names << model->data(model->index(0, column)).toString();
    EXPECT_EQ(names.join(QString()), QStringLiteral("日月火水木金土"));
}

}  // namespace
