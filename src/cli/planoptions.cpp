/*
 * Turns the values of the sweep and tour options into settings, or into words saying why it
 * cannot. A sweep's three numbers become integers with a count of decimals, are brought to one
 * power of ten, and are then compared and counted in whole units. DecimalSweep::Text writes the
 * values from such integers too, so no binary rounding enters. A tour's numbers are only checked
 * for their form and kept as texts.
 */
#include "planoptions.h"

#include <algorithm>
#include <array>

#include "inputnames.h"
#include "tourcheck.h"

namespace pivek {

namespace {

// At most this many digits in a value of a sweep, its decimals included.
constexpr int kMostDigits = 18;
// Two magnitudes below this differ by less than 2 * 10^18, well inside int64_t, which reaches
// about 9.2 * 10^18.
constexpr int64_t kDigitsBound = 1000000000000000000; // 10^18

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number as a sweep takes it: an optional sign, digits, and a
// point or comma with more digits; no exponent.
struct Decimal {
    int64_t units = 0; // the number times 10^decimals
    int32_t decimals = 0;
};

// "-0.25" gives units -25 with 2 decimals. A second point or comma fails the digit test. `problem`
// is set whenever nothing is returned.
std::optional<Decimal> ReadDecimal(std::string_view text, std::string& problem)
{
    const std::string quoted = "'" + std::string(text) + "'";
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    Decimal d;
    int digits = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '.' || c == ',') && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) {
            problem = quoted + " is not a decimal number (digits, an optional sign and a point "
                               "or comma; no exponent)";
            return std::nullopt;
        }
        anyDigit = true;
        if (point) ++d.decimals;
        // In "0.05" only the 5 counts as a digit, but both decimals have been counted above, so
        // the scale stays right.
        if (d.units == 0 && c == '0') continue; // leading zeros do not count
        if (++digits > kMostDigits) {
            problem = quoted + " has more than 18 digits";
            return std::nullopt;
        }
        d.units = d.units * 10 + (c - '0');
    }
    if (!anyDigit) {
        problem = quoted + " is not a decimal number (digits, an optional sign and a point or "
                           "comma; no exponent)";
        return std::nullopt;
    }
    // Zeros escape the digit count, so decimals need their own limit: TenPower(19) would not fit
    // in 64 bits.
    if (d.decimals > kMostDigits) {
        problem = quoted + " has more than 18 decimals";
        return std::nullopt;
    }
    if (negative) d.units = -d.units;
    return d;
}

// `k` may be at most 18; zero gives 1.
int64_t TenPower(int32_t k)
{
    int64_t p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

// `d` in units of 10^-decimals, if it keeps within 18 digits there.
std::optional<int64_t> Rescaled(const Decimal& d, int32_t decimals)
{
    const int64_t factor = TenPower(decimals - d.decimals);
    const int64_t magnitude = d.units < 0 ? -d.units : d.units;
    // Dividing the bound instead of multiplying the number keeps the test itself from overflowing.
    // For a factor of 100, magnitudes up to 9999999999999999 pass.
    if (magnitude != 0 && magnitude > (kDigitsBound - 1) / factor) return std::nullopt;
    return d.units * factor;
}

// The typed-number form that the boxes read, strictly: an optional sign,
// digits with an optional point or comma (at least one digit), an optional
// exponent with at least one digit.
bool IsNumberText(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool anyDigit = false;
    while (i < text.size() && IsDigit(text[i])) anyDigit = (++i, true);
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) anyDigit = (++i, true);
    }
    // "5." and ".5" have a digit and go on; "." alone does not.
    if (!anyDigit) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (i >= text.size() || !IsDigit(text[i])) return false;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    return i == text.size();
}

} // namespace

std::string DecimalSweep::Text(int64_t i, std::string_view separator) const
{
    // `i` must lie in 0 to count - 1; there the value stays between FROM and TO.
    const int64_t value = from + i * step;
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const auto unit = static_cast<uint64_t>(TenPower(decimals));
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(magnitude / unit);
    if (decimals > 0) {
        const std::string fraction = std::to_string(magnitude % unit);
        text += separator;
        // The remainder loses its leading zeros as a number: 505 with two decimals splits into 5
        // and 5, and one zero is put in to give "5.05".
        text.append(static_cast<size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

std::string_view FieldName(EditId id)
{
    // Relies on kInputNames standing in the order that Index gives.
    return kInputNames[Index(id)].field;
}

std::string FieldList()
{
    std::string list;
    for (const InputNames& input : kInputNames) {
        if (!list.empty()) list += ", ";
        list += input.field;
    }
    return list;
}

std::string ReadSweep(std::string_view text, SweepOption& sweep)
{
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || std::count(text.begin(), text.end(), ':') != 2)
        return "give FIELD=FROM:TO:STEP, e.g. kmh=5:45:1";
    const std::string_view name = text.substr(0, equals);
    const auto found =
        std::find_if(kInputNames.begin(), kInputNames.end(),
                     [name](const InputNames& input) { return input.field == name; });
    if (found == kInputNames.end())
        return "unknown field '" + std::string(name) + "'; give one of " + FieldList();
    // Stored before the numbers are read, so after a refusal `sweep` may already hold the new
    // field.
    sweep.field = found->edit;

    std::string_view rest = text.substr(equals + 1);
    std::array<Decimal, 3> parts; // FROM, TO, STEP
    constexpr std::array<std::string_view, 3> kPartNames = {"FROM ", "TO ", "STEP "};
    for (size_t k = 0; k < parts.size(); ++k) {
        const size_t colon = rest.find(':');
        std::string problem;
        // Without a further colon, substr takes all that is left, which is how STEP is read.
        const std::optional<Decimal> part = ReadDecimal(rest.substr(0, colon), problem);
        if (!part) return std::string(kPartNames[k]) + problem;
        parts[k] = *part;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    // The finest of the three scales serves all: 0:1.05:0.5 becomes 0, 105 and 50 with two
    // decimals.
    const int32_t decimals = std::max({parts[0].decimals, parts[1].decimals, parts[2].decimals});
    const std::optional<int64_t> from = Rescaled(parts[0], decimals);
    const std::optional<int64_t> to = Rescaled(parts[1], decimals);
    const std::optional<int64_t> step = Rescaled(parts[2], decimals);
    if (!from || !to || !step) return "FROM, TO and STEP need more than 18 digits together";
    // Must come before the division below.
    if (*step == 0) return "STEP is 0";
    if (*step > 0 && *to < *from) return "TO lies below FROM; count down with a negative STEP";
    if (*step < 0 && *to > *from) return "TO lies above FROM for a negative STEP";
    // Both at most 10^18 in magnitude: the difference stays within 64 bits.
    const int64_t count = (*to - *from) / *step + 1;
    if (count > kMostSweepValues)
        return "more than " + std::to_string(kMostSweepValues) + " values for each trip";
    // The values are written with the decimals of FROM and STEP; TO's further
    // decimals only decide where the sweep stops.
    const int32_t shown = std::max(parts[0].decimals, parts[2].decimals);
    // Divides without remainder, since neither FROM nor STEP has more than `shown` decimals. In
    // the example the unit is 10 and the step 5, giving 0.0, 0.5 and 1.0.
    const int64_t unit = TenPower(decimals - shown);
    sweep.values = DecimalSweep{*from / unit, *step / unit, count, shown};
    return {};
}

std::string ReadTour(std::string_view text, TourOption& tour)
{
    const size_t colon = text.find(':');
    const std::string_view km = text.substr(0, colon);
    // Only the first colon splits: "60:" leaves an empty reserve and "60:20:5" leaves "20:5", and
    // both are refused below.
    const std::string_view reserve =
        colon == std::string_view::npos ? plan::kReserveStart : text.substr(colon + 1);
    if (!IsNumberText(km))
        return "KM '" + std::string(km) + "' is not a number; give KM[:RESERVE], e.g. 60:20";
    if (!IsNumberText(reserve))
        return "RESERVE '" + std::string(reserve) +
               "' is not a number; give KM[:RESERVE], e.g. 60:20";
    // Set only after both checks, so a refused text leaves `tour` as it was.
    tour.km.assign(km);
    tour.reserve.assign(reserve);
    return {};
}

} // namespace pivek
