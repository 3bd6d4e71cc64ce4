#pragma once
// The one culture service. Every text form of a number or a date goes through
// the current culture, so a stored text is written and read the same way.
// The current culture is the invariant one unless a test (or a deliberate
// setting) replaces it; the device locale is never consulted, so a change of
// locale cannot misread stored values.

#include <array>
#include <string>

namespace engine {

struct CultureInfo {
    std::string name;  // "" for the invariant culture

    // Numbers.
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    std::string percentSymbol = "%";
    int numberDecimalDigits = 2;  // "F" and "N" with no precision

    // Dates. Patterns use the custom date-time letters of DateTime::ToString.
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    std::string monthDayPattern = "MMMM dd";
    std::string yearMonthPattern = "yyyy MMMM";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::array<std::string, 7> dayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    bool IsInvariant() const { return name.empty(); }

    // The culture-independent one: '.' decimal, ',' group, English names.
    static const CultureInfo& Invariant();
    // A sample European culture (',' decimal, '.' group, "dd.MM.yyyy"), for tests
    // that prove texts follow the culture service.
    static CultureInfo CommaDecimal();
};

class Culture {
public:
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);
    static const CultureInfo& Invariant() { return CultureInfo::Invariant(); }
    // Back to the invariant culture.
    static void ResetForTests();
};

}  // namespace engine
