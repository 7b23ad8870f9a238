/*
 * Checks whether a parameter's name and slider range are acceptable, and turns a parameter list
 * into the ordered names and values the translator works with. ParameterNameProblem tests shape,
 * reserved words, function names and duplicates in that order and reports only the first failure.
 * TranslateWithValues gives the names to TranslateFunctionText and then writes the values in,
 * matched by position.
 */
#include "expr/parameters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "expr/notation_functions.h"
#include "expr/script/builtins.h"
#include "expr/translator.h"

namespace qv {

namespace {

// The variable letters of the three modes, the y of the point texts, the constants, and the
// words of the script language.
constexpr std::array<std::string_view, 24> kReservedNames = {
    "x",   "y",    "a",     "t",        "e",   "pi", "mod",  "not",  "and",    "or",   "xor", "eqv",
    "imp", "true", "false", "function", "end", "if", "then", "else", "elseif", "exit", "dim", "empty",
};

// Casts each byte to unsigned char before tolower, so bytes above 127 are passed in a range
// tolower accepts; only case is folded, so "Pi" and "pi" compare equal.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Explicit ranges rather than isalpha, so no locale can admit other letters.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ParameterNameProblem(std::string_view name, const std::vector<std::string>& others) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty()) return "a parameter needs a name";
    // Shape comes before the reserved test, so "9pi" gets the shape message, not the reserved one.
    if (name.size() > kMaxParameterNameLength || !IsAsciiLetter(name.front()) ||
        !std::all_of(name.begin(), name.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }))
        return quoted + " is not a parameter name: 1 to 8 letters and digits, starting with a letter";
    const std::string lower = Lower(name);
    if (std::find(kReservedNames.begin(), kReservedNames.end(), lower) != kReservedNames.end())
        return quoted + " is reserved and cannot name a parameter";
    // Checked on the lowered name: "SIN" is rejected whenever "sin" is a builtin or notation
    // function.
    if (script::FindBuiltin(lower) != nullptr || FindNotationFunction(lower) != nullptr)
        return quoted + " is the name of a function";
    for (const std::string& other : others)
        if (Lower(other) == lower) return quoted + " is defined twice";
    return {};
}

std::string ParameterRangeProblem(double min, double max, double step) {
    // Finiteness first, since a NaN fails every comparison and would pass the two tests below.
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(step)) return "the range must be numbers";
    if (min > max) return "Min is greater than Max";
    if (!(step > 0)) return "Step must be greater than 0";
    return {};
}

namespace {

// "pi", "e" and "E" one after another, and nothing else.
bool OnlyConstants(std::string_view word) {
    // Greedy left to right: "pie" reads as pi then e and passes; "p" fails at its first letter.
    for (std::size_t at = 0; at < word.size();) {
        if (word.substr(at, 2) == "pi") {
            at += 2;
        } else if (word[at] == 'e' || word[at] == 'E') {
            ++at;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool NamesOnlyKnownWords(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // A word is a maximal run of letters, so digits and points split words: "2pi" yields "pi",
        // "1E5" yields "E".
        if (!IsAsciiLetter(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && IsAsciiLetter(text[end])) ++end;
        const std::string word = Lower(text.substr(at, end - at));
        const bool function = script::FindBuiltin(word) != nullptr || FindNotationFunction(word) != nullptr;
        // OnlyConstants gets the word as typed, so both "E" and "e" pass.
        if (!function && !OnlyConstants(text.substr(at, end - at))) return false;
        at = end;
    }
    return true;
}

std::vector<std::string> ParameterNames(const std::vector<Parameter>& parameters) {
    std::vector<std::string> names;
    names.reserve(parameters.size());
    for (const Parameter& p : parameters) names.push_back(p.name);
    return names;
}

std::optional<std::size_t> FindParameter(const std::vector<Parameter>& parameters, std::string_view name) {
    // Exact, case-sensitive match, unlike the name check; the first match wins.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    return std::nullopt;
}

std::optional<ParameterAssignment> SplitParameterAssignment(std::string_view text) {
    // Splits at the first '=', so "k=a=b" gives name "k" and value "a=b"; neither side is trimmed.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return ParameterAssignment{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

std::string TranslateWithValues(std::string_view text, PlotMode mode, const std::vector<Parameter>& parameters) {
    if (parameters.empty()) return TranslateFunctionText(text, mode);
    // Names and values come from the same list in the same order, which is how each value reaches
    // its name.
    return WriteParameterValues(TranslateFunctionText(text, mode, ParameterNames(parameters)),
                                ParameterValues(parameters));
}

std::vector<double> ParameterValues(const std::vector<Parameter>& parameters) {
    std::vector<double> values;
    values.reserve(parameters.size());
    for (const Parameter& p : parameters) values.push_back(p.value);
    return values;
}

}  // namespace qv
