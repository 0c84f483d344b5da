/*
 * Builds the text of one log entry from the moment of the run, the counts of files updated and
 * failed, and the progress lines, and appends it to the log file in the program folder. toCalendar
 * turns the clock's date and time of day into the calendar form that the date and time formatters
 * take.
 */
#include "updates/updater_log.h"

#include "util/short_date.h"

#include <fstream>

namespace verdalis::updates {

namespace {

CalendarDateTime toCalendar(const ui::LocalDateTime& now)
{
    // Whole seconds since midnight, split below into hours, minutes and seconds: 3725 seconds
    // gives 1, 2 and 5.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.timeOfDay).count();
    return {{static_cast<int>(now.date.year()), static_cast<int>(static_cast<unsigned>(now.date.month())),
             static_cast<int>(static_cast<unsigned>(now.date.day()))},
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

} // namespace

std::string updaterLogEntry(const ui::LocalDateTime& now, int filesUpdated, int fileErrors,
                            const std::vector<std::string>& progressLines)
{
    const CalendarDateTime moment = toCalendar(now);
    // A rule of "//" and 75 equals signs, 77 characters in all.
    std::string entry = "//" + std::string(75, '=') + "\n";
    entry += "Pelm Software Updater: " + ShortDateFormat().format(moment.date) + " " + formatTimeOfDay(moment) + "\n";
    // With nothing updated and nothing failed, the progress lines are left out even when some were
    // given.
    if (filesUpdated == 0 && fileErrors == 0) {
        entry += "No new updates were found.\n";
    } else {
        entry += "  " + std::to_string(filesUpdated) + " files updated.\n";
        entry += "  " + std::to_string(fileErrors) + " File Errors\n";
        for (const auto& line : progressLines) {
            entry += "    " + line + "\n";
        }
    }
    // Two closing lines that each hold a single space.
    entry += " \n \n";
    return entry;
}

void writeUpdaterLog(const std::filesystem::path& programDir, const ui::LocalDateTime& now, int filesUpdated,
                     int fileErrors, const std::vector<std::string>& progressLines)
{
    // Opened for appending in binary mode, so the entry goes at the end byte for byte; if the file
    // cannot be opened the write does nothing and no error is raised.
    std::ofstream log(programDir / updaterLogName, std::ios::app | std::ios::binary);
    log << updaterLogEntry(now, filesUpdated, fileErrors, progressLines);
}

} // namespace verdalis::updates
