#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/function_value.h"
#include "cli/result_text.h"

namespace qv::cli {

namespace {

constexpr std::size_t kBlock = 1024;

// q advances by repeated addition, as the plotter steps, so the last q may fall short of TO.
// The values are computed a block of q at a time and printed in order.
bool PrintTable(CalcContext& context, std::string_view text) {
    const Invocation& invocation = context.invocation;
    const double from = invocation.numbers.at(0);
    const double to = invocation.numbers.at(1);
    const double step = invocation.numbers.at(2);
    const bool precise = invocation.Has(kPreciseModifier);
    CompiledCurve curve = FunctionCurve(context, text);
    std::vector<double> qs;
    std::vector<EvalResult> results(kBlock);
    std::string lines;
    qs.reserve(kBlock);
    bool allOk = true;
    double q = from;
    bool more = q <= to;
    // Once a write has failed nobody sees the rest: the run stops at once, as a batch does.
    while (more && context.out) {
        qs.clear();
        while (more && qs.size() < kBlock) {
            qs.push_back(q);
            // A step below the spacing of doubles at q would never end.
            more = q + step != q && q + step <= to;
            q += step;
        }
        curve.F(qs, results);
        // A block's lines go out in one write.
        lines.clear();
        for (std::size_t i = 0; i < qs.size(); ++i) {
            AppendValueText(lines, qs[i], precise);
            lines += '\t';
            AppendResultText(lines, results[i], precise);
            lines += '\n';
            allOk = allOk && results[i].ok();
        }
        context.out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    }
    return allOk;
}

std::string CheckRange(const Invocation& invocation) {
    const std::vector<double>& numbers = invocation.numbers;
    const double from = numbers.at(0);
    const double to = numbers.at(1);
    const double step = numbers.at(2);
    if (!(step > 0)) return "STEP must be a positive number";
    if (from <= to && (from + step == from || to + step == to)) return "STEP is too small for FROM and TO";
    return "";
}

}  // namespace

Command TableCommand() {
    return {"--table", {"FROM", "TO", "STEP"}, kModeModifier | kRawModifier | kPreciseModifier,
            "q<TAB>value lines for q = FROM, FROM+STEP, ... while q <= TO (STEP > 0)", PrintTable,
            CheckRange};
}

}  // namespace qv::cli
