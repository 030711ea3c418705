/*
 * Checks calendar dates without a time of day: adding and counting days, splitting a date into
 * parts, its short text, and the tick number it is stored as. The expected values sit at month
 * ends, leap days and both ends of the calendar, where an error of one day would show.
 */
#include "engine/Date.h"

#include <gtest/gtest.h>

namespace velmor::engine {
namespace {

struct AddCase {
    Date from;
    int days;
    Date to;
};

TEST(Date, AddDaysCrossesMonthYearAndLeapDays) {
    // A year divisible by 100 has a leap day only if 400 divides it too: 28 February is followed
    // by 1 March in 2100, but by the 29th in 2000.
    const AddCase cases[] = {
        {{2018, 1, 1}, 1, {2018, 1, 2}},    {{2018, 1, 31}, 1, {2018, 2, 1}},
        {{2018, 12, 31}, 1, {2019, 1, 1}},  {{2019, 2, 28}, 1, {2019, 3, 1}},
        {{2020, 2, 28}, 1, {2020, 2, 29}},  {{2020, 2, 29}, 1, {2020, 3, 1}},
        {{2100, 2, 28}, 1, {2100, 3, 1}},   {{2000, 2, 28}, 1, {2000, 2, 29}},
        {{2018, 1, 1}, 365, {2019, 1, 1}},  {{2020, 1, 1}, 366, {2021, 1, 1}},
        {{2019, 1, 1}, -1, {2018, 12, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ShortText() << " + " << c.days;
        // DaysTo must undo AddDays, sign included: from 1 January 2019 back to 31 December 2018 is
        // -1.
        EXPECT_EQ(c.from.DaysTo(c.to), c.days) << c.from.ShortText();
    }
}

TEST(Date, PartsOfADay) {
    const Date d(2020, 12, 31);
    EXPECT_EQ(d.Year(), 2020);
    EXPECT_EQ(d.Month(), 12);
    EXPECT_EQ(d.Day(), 31);
    EXPECT_EQ(d.DayOfYear(), 366);
    EXPECT_EQ(Date(2019, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(Date(2018, 1, 1).DayOfYear(), 1);
    // 31 days of January, 28 of February and 1 of March make 60.
    EXPECT_EQ(Date(2018, 3, 1).DayOfYear(), 60);
}

TEST(Date, DaysInMonth) {
    EXPECT_EQ(Date::DaysInMonth(2018, 1), 31);
    EXPECT_EQ(Date::DaysInMonth(2018, 2), 28);
    EXPECT_EQ(Date::DaysInMonth(2020, 2), 29);
    EXPECT_EQ(Date::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(Date::DaysInMonth(2018, 4), 30);
    EXPECT_THROW(Date::DaysInMonth(2018, 13), std::invalid_argument);
    // The constructor checks the day against the month's length in that very year.
    EXPECT_THROW(Date(2019, 2, 29), std::invalid_argument);
}

TEST(Date, ShortText) {
    // Month first, then day and year, without leading zeros.
    EXPECT_EQ(Date(2018, 1, 2).ShortText(), "1/2/2018");
    EXPECT_EQ(Date(2031, 12, 25).ShortText(), "12/25/2031");
}

// A day is 864,000,000,000 ticks, and 736,694 × 864,000,000,000 gives the number below. The first
// day counts as 0, and adding 863,999,999,999 stops one tick short of the next day.
TEST(Date, TicksCountFromTheFirstDayOfTheCalendar) {
    // 1 January 2018 is day 736,694 of the calendar.
    EXPECT_EQ(Date(2018, 1, 1).Ticks(), 636'503'616'000'000'000);
    EXPECT_EQ(Date().Ticks(), 0);
    EXPECT_EQ(Date::FromTicks(636'503'616'000'000'000), Date(2018, 1, 1));
    // A time of day within the day still names that day.
    EXPECT_EQ(Date::FromTicks(636'503'616'000'000'000 + 863'999'999'999), Date(2018, 1, 1));
    EXPECT_EQ(Date::FromTicks(Date(9999, 12, 31).Ticks()), Date(9999, 12, 31));
    EXPECT_THROW(Date::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(Date::FromTicks(Date(9999, 12, 31).Ticks() + 864'000'000'000), std::out_of_range);
}

TEST(Date, TheCalendarEndsOnTheLastDayAStoredDateHolds) {
    EXPECT_EQ(Date::Last(), Date(9999, 12, 31));
    EXPECT_EQ(Date::FromTicks(Date::Last().Ticks()), Date::Last());
    EXPECT_THROW(Date::FromTicks(Date::Last().AddDays(1).Ticks()), std::out_of_range);
}

}  // namespace
}  // namespace velmor::engine
