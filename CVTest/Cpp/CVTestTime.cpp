/*
 * Reads the clock and logs it as raw seconds, as text and as separate local date and time fields,
 * for a person to read; nothing is compared.
 */
#include "CVTest/Cpp/CVTestTime.h"

#include <ctime>
#include <string>

#include "engine/base/Log.h"
#include "platform/CVHelp.h"

namespace {

// The standard text form of a broken-down time, without its line break.
std::string textOf(const std::tm& parts) {
    char buffer[64] = {};
    std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &parts);
    return buffer;
}

}  // namespace

void CVTestTime::basicTest() {
    engine::log("testSinceZero i %i", static_cast<int>(CVHelp::timeSinceZero()));
    const std::time_t now = std::time(nullptr);
    engine::log("time(0) i %i", static_cast<int>(now));
    std::tm local{};
    std::tm utc{};
    // The _r forms fill the caller's own structs, so the UTC conversion cannot overwrite the local
    // one.
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    engine::log("  > ctime(nowtime) s %s", textOf(local).c_str());
    engine::log("  > localtime(nowtime) ->tm_year %i", local.tm_year);
    engine::log("  > gmtime(nowtime) s %s", textOf(utc).c_str());
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 mean January 2000.
    engine::log("ltm Year i %i", 1900 + local.tm_year);
    engine::log("ltm Month i %i", 1 + local.tm_mon);
    engine::log("ltm Day i %i", local.tm_mday);
    engine::log("ltm Hour i %i", local.tm_hour);
    engine::log("ltm Min i %i", local.tm_min);
    engine::log("ltm Sec i %i", local.tm_sec);
}
