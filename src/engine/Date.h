#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace velmor::engine {

// A calendar day of the game, without a time of day.
class Date {
  public:
    // 1 January of year 1, the first day the calendar counts from.
    Date() = default;
    Date(int year, int month, int day);
    // 31 December 9999, the last day a stored date-time holds: the calendar ends there.
    static Date Last();

    Date AddDays(int days) const;
    // The days from this date to `later`; negative when `later` comes first.
    int DaysTo(const Date& later) const;

    int Year() const;
    int Month() const;      // 1 to 12
    int Day() const;        // 1 to 31
    int DayOfYear() const;  // 1 to 366
    static int DaysInMonth(int year, int month);

    // The short date text of the display: month/day/year, "1/2/2018".
    std::string ShortText() const;

    // The day as 100-nanosecond ticks since midnight of 1 January of year 1, the
    // form in which date-time values are stored; a tick count within a day maps to that day.
    std::int64_t Ticks() const;
    static Date FromTicks(std::int64_t ticks);

    bool operator==(const Date&) const = default;
    auto operator<=>(const Date&) const = default;

  private:
    explicit Date(std::chrono::sys_days days) : days_(days) {}
    std::chrono::year_month_day Ymd() const { return std::chrono::year_month_day{days_}; }

    std::chrono::sys_days days_{std::chrono::year{1} / 1 / 1};
};

}  // namespace velmor::engine
