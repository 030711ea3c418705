/*
 * Does calendar arithmetic on a single count of days, days_. Year, month and day are worked out
 * from that count through std::chrono when asked for, while differences and ticks use the count
 * directly. The constructor and FromTicks check their input and throw; AddDays does not check its
 * result.
 */
#include "engine/Date.h"

#include <stdexcept>

namespace velmor::engine {

namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerDay = 864'000'000'000;
// The last tick of 31 December 9999, the end of the stored calendar.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
const sys_days kFirstDay = year{1} / January / 1;

// Writes the decimal digits of n (at most five: a calendar's year, month or day) and
// returns how many.
std::size_t WriteNumber(char* at, unsigned n) {
    char digits[5];
    std::size_t count = 0;
    // Digits come out lowest first and are reversed below; the loop body runs once even for 0,
    // which gives "0".
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 && count < sizeof digits);
    for (std::size_t i = 0; i < count; ++i) {
        at[i] = digits[count - 1 - i];
    }
    return count;
}

}  // namespace

Date::Date(int y, int m, int d) {
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)},
                             std::chrono::day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years: 29 February passes for 2024 and throws for 2023.
    if (!ymd.ok()) {
        throw std::invalid_argument("not a calendar date");
    }
    days_ = sys_days{ymd};
}

Date Date::Last() {
    return Date{9999, 12, 31};
}

Date Date::AddDays(int count) const {
    return Date{days_ + days{count}};
}

int Date::DaysTo(const Date& later) const {
    return static_cast<int>((later.days_ - days_).count());
}

int Date::Year() const {
    return static_cast<int>(Ymd().year());
}

int Date::Month() const {
    return static_cast<int>(static_cast<unsigned>(Ymd().month()));
}

int Date::Day() const {
    return static_cast<int>(static_cast<unsigned>(Ymd().day()));
}

int Date::DayOfYear() const {
    const sys_days newYear = Ymd().year() / January / 1;
    // 1 January is day 1, so 31 December of a leap year gives 365 + 1 = 366.
    return static_cast<int>((days_ - newYear).count()) + 1;
}

int Date::DaysInMonth(int y, int m) {
    const year_month_day_last last{year{y} / month{static_cast<unsigned>(m)} / std::chrono::last};
    if (!last.ok()) {
        throw std::invalid_argument("not a calendar month");
    }
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::string Date::ShortText() const {
    // One conversion of the day and one text made: the display shows a new date every day.
    const year_month_day ymd = Ymd();
    char text[24];
    std::size_t length = WriteNumber(text, static_cast<unsigned>(ymd.month()));
    text[length++] = '/';
    length += WriteNumber(text + length, static_cast<unsigned>(ymd.day()));
    text[length++] = '/';
    const int year = static_cast<int>(ymd.year());
    if (year < 0) {
        text[length++] = '-';
    }
    length += WriteNumber(text + length, static_cast<unsigned>(year < 0 ? -year : year));
    return std::string(text, length);
}

std::int64_t Date::Ticks() const {
    return (days_ - kFirstDay).count() * kTicksPerDay;
}

Date Date::FromTicks(std::int64_t ticks) {
    // Checked before dividing, since integer division rounds toward zero: -1 would otherwise
    // become day 0, 1 January of year 1.
    if (ticks < 0 || ticks > kMaxTicks) {
        throw std::out_of_range("date-time ticks outside years 1 to 9999");
    }
    // The division drops the time of day: 864'000'000'005 ticks give day 1, which is 2 January of
    // year 1.
    return Date{kFirstDay + days{ticks / kTicksPerDay}};
}

}  // namespace velmor::engine
