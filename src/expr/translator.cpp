#include "expr/translator.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "expr/notation_functions.h"
#include "expr/number_text.h"
#include "expr/script/builtins.h"
#include "expr/script/lexer.h"

namespace qv {

namespace {

constexpr std::string_view kEText = "(2.71828182845905)";
constexpr std::string_view kPiText = "(3.14159265358979)";

char MarkOf(std::size_t index) { return static_cast<char>(script::kFirstParameterMark + static_cast<int>(index)); }

bool IsOperatorChar(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '\\' || c == '%' || c == '^';
}

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Weights doubled so that the product rule "sum is exactly 3" becomes "sum is 6".
int LeftWeight(char c) {
    if (IsOperatorChar(c) || c == 'E' || c == ',' || c == '(') return 0;
    if (c == ')') return 3;
    if (IsDigitOrPoint(c)) return 2;
    return 4;
}

int RightWeight(char c) {
    if (IsOperatorChar(c) || c == 'E' || c == ',' || c == ')') return 0;
    if (c == '(') return 3;
    if (IsDigitOrPoint(c)) return 2;
    return 4;
}

// Whether `text` from `at` is a call: a function's name (in any letter case) and "(".
bool CallStartsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    if (end == at || end >= text.size() || text[end] != '(') return false;
    std::string name(text.substr(at, end - at));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The engine's built-ins and the notation's own functions: every name a text can call.
    return script::FindBuiltin(name) != nullptr || FindNotationFunction(name) != nullptr;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (auto hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
        result.append(text, start, hit - start);
        result.append(to);
        start = hit + from.size();
    }
    result.append(text, start);
    return result;
}

bool EndsWithoutProduct(char c) { return IsOperatorChar(c) || c == ',' || c == '('; }
bool StartsWithoutProduct(char c) { return IsOperatorChar(c) || c == ',' || c == ')'; }

// The piece between two occurrences (or a text end) and whether it opens or closes the text.
struct Piece {
    std::string_view text;
    bool first;
    bool last;
};

// The "*" the piece gets at its end: a non-empty first piece or any middle piece, unless it
// already ends in an operator, "," or "(" (an empty middle piece becomes "*").
bool NeedsProductAfter(const Piece& piece) {
    if (piece.last) return false;
    if (piece.text.empty()) return !piece.first;
    return !EndsWithoutProduct(piece.text.back());
}

// The "*" in front, judged on the piece as the products after left it: an empty middle piece
// already starts with its own "*".
bool NeedsProductBefore(const Piece& piece) {
    if (piece.first || piece.text.empty()) return false;
    return !StartsWithoutProduct(piece.text.front());
}

void AppendPiece(std::string& out, const Piece& piece) {
    if (NeedsProductBefore(piece)) out += '*';
    out.append(piece.text);
    if (NeedsProductAfter(piece)) out += '*';
}

// Constants, "log" and "%" rewritten once all products are in place: the digits and letters
// they bring in must not take part in the product rules.
std::string TranslateConstantsAndOperators(std::string text, std::size_t parameterCount = 0) {
    text = InsertProductsAround(text, "e");
    text = InsertProductsAround(text, "pi");
    // Each parameter's mark is an atom as "pi" is, and gets its products the same way.
    for (std::size_t i = 0; i < parameterCount; ++i) text = InsertProductsAround(text, std::string(1, MarkOf(i)));
    text = InsertAdjacencyProducts(text);
    text = ReplaceAll(text, "e", kEText);
    text = ReplaceAll(text, "pi", kPiText);
    text = ReplaceAll(text, "log(", "logn(10,");
    return ReplaceAll(text, "%", " mod ");
}

// The length of the longest parameter name at `at`, and its index; 0 when none starts there.
struct NameAt {
    std::size_t length = 0;
    std::size_t index = 0;
};

NameAt ParameterAt(std::string_view text, std::size_t at, std::span<const std::string> names) {
    NameAt best;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (!name.empty() && name.size() > best.length && text.substr(at, name.size()) == name) best = {name.size(), i};
    }
    return best;
}

// The length of the letters from `at` when they name a function called there ("sin" of
// "sin(x)"), else 0: a call's name is never read as parameters.
std::size_t CallNameAt(std::string_view text, std::size_t at) {
    if (!CallStartsAt(text, at)) return 0;
    std::size_t end = at;
    while (std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    return end - at;
}

// The longest parameter name at `at` that is no part of a call's name, of "pi" or of a number's
// exponent ("E3" of "2E3").
NameAt AtomAt(std::string_view text, std::size_t at, std::span<const std::string> names) {
    if (at > 0 && text[at] == 'E' && IsDigitOrPoint(text[at - 1])) return {};
    const NameAt name = ParameterAt(text, at, names);
    if (text.substr(at, 2) == "pi" && name.length <= 2) return {};
    return name;
}

// Every parameter name in the text replaced by its mark; calls and "pi" left whole.
std::string MarkParameters(std::string_view text, std::span<const std::string> names) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t call = CallNameAt(text, at);
        const std::size_t constant = text.substr(at, 2) == "pi" ? 2 : 0;
        if (call > 0 || (constant > 0 && AtomAt(text, at, names).length == 0)) {
            out.append(text, at, std::max(call, constant));
            at += std::max(call, constant);
        } else if (const NameAt name = AtomAt(text, at, names); name.length > 0) {
            out += MarkOf(name.index);
            at += name.length;
        } else {
            out += text[at++];
        }
    }
    return out;
}

bool FollowedBy(std::string_view text, std::size_t i, std::string_view pair) {
    return text.substr(i + 1, 2) == pair;
}

// The positions of the letters of every name the function table spares wherever it stands
// before "(".
std::vector<bool> SparedByName(std::string_view text) {
    std::vector<bool> spared(text.size(), false);
    for (const NotationFunction& f : kNotationFunctions) {
        if (!f.sparedByName) continue;
        const std::string call = std::string(f.name) + "(";
        for (auto at = text.find(call); at != std::string_view::npos; at = text.find(call, at + 1))
            for (std::size_t i = 0; i < f.name.size(); ++i) spared[at + i] = true;
    }
    return spared;
}

// Polar "a": spared in "abs", "tan(", the "arc" names and the table's names spared by name.
void MapPolarLetter(std::string& text) {
    const std::size_t n = text.size();
    const std::vector<bool> spared = SparedByName(text);
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != 'a' || spared[i]) continue;
        const bool twoFollow = i + 2 < n;
        if (!twoFollow || !(FollowedBy(text, i, "bs") || FollowedBy(text, i, "n(") || FollowedBy(text, i, "rc"))) {
            text[i] = 'x';
        }
    }
}

// Parametric "t": spared in "tan", "arctan", "int", "root" and the table's names spared by
// name. Looking back sees characters already rewritten.
void MapParametricLetter(std::string& text) {
    const std::size_t n = text.size();
    const std::vector<bool> spared = SparedByName(text);
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != 't' || spared[i]) continue;
        if (i + 2 >= n) {
            text[i] = 'x';
        } else if (FollowedBy(text, i, "an")) {
            continue;
        } else if (i < 2) {
            text[i] = 'x';
        } else {
            const std::string_view before = std::string_view(text).substr(i - 2, 2);
            if (before != "in" && before != "oo") text[i] = 'x';
        }
    }
}

}  // namespace

std::string TranslateFunctionText(std::string_view text, PlotMode mode) {
    if (text.empty()) return {};
    std::string result = MapVariableLetter(text, mode);
    result = InsertProductsAround(result, "x");
    return TranslateConstantsAndOperators(std::move(result));
}

std::string TranslateFunctionText(std::string_view text, PlotMode mode, std::span<const std::string> parameters) {
    constexpr std::size_t kMarks = script::kLastParameterMark - script::kFirstParameterMark + 1;
    if (parameters.empty() || text.empty() || HoldsParameterMarks(text)) return TranslateFunctionText(text, mode);
    const std::span<const std::string> names = parameters.first(std::min(parameters.size(), kMarks));
    std::string result = MapVariableLetter(MarkParameters(text, names), mode);
    result = InsertProductsAround(result, "x");
    return TranslateConstantsAndOperators(std::move(result), names.size());
}

std::string TranslateNumberText(std::string_view text, std::span<const std::string> parameters) {
    constexpr std::size_t kMarks = script::kLastParameterMark - script::kFirstParameterMark + 1;
    if (parameters.empty() || text.empty() || HoldsParameterMarks(text)) return TranslateNumberText(text);
    const std::span<const std::string> names = parameters.first(std::min(parameters.size(), kMarks));
    return TranslateConstantsAndOperators(MarkParameters(text, names), names.size());
}

bool HoldsParameterMarks(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c >= script::kFirstParameterMark && c <= script::kLastParameterMark; });
}

std::string WriteParameterValues(std::string_view translated, std::span<const double> values) {
    std::string out;
    out.reserve(translated.size() + 8);
    for (const char c : translated) {
        if (c < script::kFirstParameterMark || c > script::kLastParameterMark) {
            out += c;
            continue;
        }
        const auto index = static_cast<std::size_t>(c - script::kFirstParameterMark);
        out += '(';
        out += StandardText(index < values.size() ? RoundTo15Digits(values[index]) : 0.0);
        out += ')';
    }
    return out;
}

std::string TranslateNumberText(std::string_view text) {
    return TranslateConstantsAndOperators(std::string(text));
}

std::string MapVariableLetter(std::string_view text, PlotMode mode) {
    std::string result(text);
    if (mode == PlotMode::Polar) MapPolarLetter(result);
    if (mode == PlotMode::Parametric) MapParametricLetter(result);
    return result;
}

std::string InsertProductsAround(std::string_view text, std::string_view identifier) {
    if (text.empty() || identifier.empty() || text.find(identifier) == std::string_view::npos) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    std::size_t start = 0;
    for (auto hit = text.find(identifier); hit != std::string_view::npos;
         hit = text.find(identifier, start)) {
        AppendPiece(result, {text.substr(start, hit - start), start == 0, false});
        result.append(identifier);
        start = hit + identifier.size();
    }
    AppendPiece(result, {text.substr(start), false, true});
    return result;
}

std::string InsertAdjacencyProducts(std::string_view text) {
    if (text.size() < 2) return std::string(text);
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        result += text[i];
        // ")" before a call is a product too ("(x+1)sin(x)"): without it the text cannot compile.
        if (LeftWeight(text[i]) + RightWeight(text[i + 1]) == 6 || (text[i] == ')' && CallStartsAt(text, i + 1))) {
            result += '*';
        }
    }
    result += text.back();
    return result;
}

std::string NormalizeVariableCase(std::string_view text, PlotMode mode) {
    std::string result(text);
    char upper = 0;
    switch (mode) {
        case PlotMode::Rectangular: upper = 'X'; break;
        case PlotMode::Polar: upper = 'A'; break;
        case PlotMode::Parametric: upper = 'T'; break;
        case PlotMode::Relation:
            break;
    }
    if (upper == 0) return result;
    for (char& c : result) {
        if (c == upper) c = static_cast<char>(upper - 'A' + 'a');
    }
    return result;
}

}  // namespace qv
