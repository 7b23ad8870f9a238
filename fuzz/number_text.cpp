// The readers of number texts take any bytes (document values, typed fields) without a crash,
// and every text the writers make reads back as the value it stands for.

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "expr/number_text.h"
#include "fuzz_check.h"

namespace {

using qv::fuzz::Check;

bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Above this the 15-digit text rounds past the largest double and reads as no number, as it
// always has; only the precise text reads back there.
constexpr double kLargestFifteenDigits = 1.79769313486231e308;

void CheckWrittenTextsReadBack(double v) {
    if (!std::isfinite(v)) return;
    const std::optional<double> precise = qv::ReadStrictNumber(qv::PreciseText(v));
    Check(precise && *precise == v, "PreciseText", "a text that does not read back exactly");
    if (std::abs(v) > kLargestFifteenDigits) return;
    const double rounded = qv::RoundTo15Digits(v);
    Check(qv::RoundTo15Digits(rounded) == rounded, "RoundTo15Digits", "a value that rounds again differently");
    const std::optional<double> standard = qv::ReadStrictNumber(qv::StandardText(v));
    Check(standard && *standard == rounded, "StandardText", "a text that does not read back as the rounded value");
    Check(qv::ReadLeadingNumber(qv::StandardText(v)) == rounded, "ReadLeadingNumber", "another value than the strict reader");
    Check(qv::ReadLeadingNumber(qv::PaddedText(v)) == rounded, "PaddedText", "a text that does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const double v = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
    CheckWrittenTextsReadBack(v);
    (void)qv::FormatPattern(v, in.ConsumeRandomLengthString(32));
    const std::string text = in.ConsumeRemainingBytesAsString();
    const double leading = qv::ReadLeadingNumber(text);
    const std::optional<double> strict = qv::ReadStrictNumber(text);
    // A text that is wholly a number starts with that number, unless a carriage return stands
    // before it: the strict reader drops one around the number, the leading reader stops at it.
    if (strict && text.find('\r') == std::string::npos) Check(SameNumber(*strict, leading), "ReadLeadingNumber", "another value than the strict reader");
    (void)qv::RoundHalfEven(leading);
    return 0;
}
