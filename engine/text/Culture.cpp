/*
 * Holds one process-wide current culture in a function-local static and lends it out by const
 * reference. It starts as a copy of the invariant culture. Setting or resetting assigns into that
 * same object, so a reference taken earlier shows the new values.
 */
#include "engine/text/Culture.h"

namespace engine {
namespace {
CultureInfo& CurrentStorage() {
    static CultureInfo current = CultureInfo::Invariant();
    return current;
}
}  // namespace

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant{};
    return invariant;
}

CultureInfo CultureInfo::CommaDecimal() {
    CultureInfo c;
    c.name = "de-DE";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.dateSeparator = ".";
    c.shortDatePattern = "dd.MM.yyyy";
    c.longDatePattern = "dddd, d. MMMM yyyy";
    c.monthDayPattern = "d. MMMM";
    c.yearMonthPattern = "MMMM yyyy";
    // Sunday must stay first: FormatCustom uses the weekday number, 0 for Sunday, as the index
    // here.
    c.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    c.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    c.monthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    c.abbreviatedMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return c;
}

const CultureInfo& Culture::Current() { return CurrentStorage(); }
void Culture::SetCurrent(const CultureInfo& culture) { CurrentStorage() = culture; }
void Culture::ResetForTests() { CurrentStorage() = CultureInfo::Invariant(); }

}  // namespace engine
