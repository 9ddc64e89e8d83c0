/*
 * Turns second counts into UTC date and hour texts. Each formatter hands its stamp and its own
 * name to utcFields, which checks the range and fills a UtcFields; the text is then built from
 * those fields, with addZeroIfOneDigit padding all but the year. A stamp out of range is logged
 * under that name and gives an empty string.
 */
#include <chrono>

#include "engine/base/Log.h"
#include "platform/CVHelp.h"

namespace {

// Calendar fields of a time stamp in UTC.
struct UtcFields {
    long long year;
    int month, day, hour, minute, second;
};

// Years 1 to 9999: the range the four-digit forms can show.
constexpr int64_t kFirstStamp = -62135596800LL;  // 0001-01-01 00:00:00
constexpr int64_t kLastStamp = 253402300799LL;   // 9999-12-31 23:59:59

// On false the fields stay as the caller set them.
bool utcFields(int64_t timeStamp, const char* operation, UtcFields& fields) {
    using namespace std::chrono;
    if (timeStamp < kFirstStamp || timeStamp > kLastStamp) {
        engine::log("\n## CVERROR::CVHelp::%s time stamp out of range %lld", operation,
                    static_cast<long long>(timeStamp));
        return false;
    }
    const sys_seconds stamp{seconds{timeStamp}};
    // Rounds down, also before 1970: stamp -1 falls on day -1 (1969-12-31) and leaves 86399
    // seconds, so 23:59:59. Rounding towards zero would give day 0 and a negative time.
    const sys_days day = floor<days>(stamp);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{stamp - day};
    fields.year = static_cast<int>(date.year());
    fields.month = static_cast<int>(static_cast<unsigned>(date.month()));
    fields.day = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.hour = static_cast<int>(time.hours().count());
    fields.minute = static_cast<int>(time.minutes().count());
    fields.second = static_cast<int>(time.seconds().count());
    return true;
}

std::string monthDayYear(const UtcFields& f, const char* separator) {
    return CVHelp::addZeroIfOneDigit(f.month) + separator + CVHelp::addZeroIfOneDigit(f.day) + separator +
           std::to_string(f.year);
}

std::string hourMinute(const UtcFields& f) {
    return CVHelp::addZeroIfOneDigit(f.hour) + ":" + CVHelp::addZeroIfOneDigit(f.minute);
}

}  // namespace

int64_t CVHelp::timeSinceZero() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Expects 0 or more: 7 gives "07", 12 stays "12".
std::string CVHelp::addZeroIfOneDigit(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string CVHelp::shortDateWithTimeStamp(int64_t timeStamp) {
    UtcFields f{};
    if (!utcFields(timeStamp, "shortDateWithTimeStamp", f)) return "";
    // The year is a plain difference without padding: 2024 gives "24", 2009 gives "9".
    return addZeroIfOneDigit(f.month) + "-" + addZeroIfOneDigit(f.day) + "-" + std::to_string(f.year - 2000);
}

std::string CVHelp::dateFromTimeStamp(int64_t timeStamp) {
    UtcFields f{};
    if (!utcFields(timeStamp, "dateFromTimeStamp", f)) return "";
    return monthDayYear(f, "/");
}

std::string CVHelp::hourFromTimeStamp(int64_t timeStamp) {
    UtcFields f{};
    if (!utcFields(timeStamp, "hourFromTimeStamp", f)) return "";
    return hourMinute(f);
}

std::string CVHelp::dateAndhourFromTimeStamp(int64_t timeStamp) {
    UtcFields f{};
    if (!utcFields(timeStamp, "dateAndhourFromTimeStamp", f)) return "";
    // Stamp 86399 gives "01/01/1970 23:59:59".
    return monthDayYear(f, "/") + " " + hourMinute(f) + ":" + addZeroIfOneDigit(f.second);
}
