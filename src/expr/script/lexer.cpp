/*
 * Turns script text into tokens one call at a time. Next first hands out any tokens still owed for
 * a substituted "x" or parameter mark, and otherwise calls Lex. Lex skips blanks and an apostrophe
 * comment, then picks the number, hex, string, name or operator scanner from the first character.
 * Each scanner moves pos_ past what it read and fills the Token. A failure sets kind Error and an
 * error number, and pos_ stays wherever the scan stopped. Lex sets the pending counters when it
 * meets a mark, and Next drains them before reading more source.
 */
#include "expr/script/lexer.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "expr/script/errors.h"

namespace qv::script {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Only ASCII letters change, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

struct Keyword {
    std::string_view name;
    Tok kind;
};

// The count 18 must match the initializer. LexName lowers a name before it is looked up, so a
// keyword matches in any letter case.
constexpr std::array<Keyword, 18> kKeywords{{
    {"mod", Tok::KwMod}, {"not", Tok::KwNot}, {"and", Tok::KwAnd}, {"or", Tok::KwOr},
    {"xor", Tok::KwXor}, {"eqv", Tok::KwEqv}, {"imp", Tok::KwImp}, {"true", Tok::KwTrue},
    {"false", Tok::KwFalse}, {"empty", Tok::KwEmpty}, {"function", Tok::KwFunction},
    {"end", Tok::KwEnd}, {"if", Tok::KwIf}, {"then", Tok::KwThen}, {"else", Tok::KwElse},
    {"elseif", Tok::KwElseIf}, {"exit", Tok::KwExit}, {"dim", Tok::KwDim},
}};

Tok KeywordOrName(std::string_view lower) {
    for (const auto& k : kKeywords)
        if (k.name == lower) return k.kind;
    return Tok::Name;
}

void SetError(Token& t, int error) {
    t.kind = Tok::Error;
    t.error = error;
}

// A decimal literal that from_chars finds out of range is either too large (overflow) or so
// small that it reads as 0; its decimal exponent tells which.
bool LiteralIsTooLarge(std::string_view text) {
    long exponent = 0;
    const auto e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        // The loop stops adding digits once the value reaches 100000, so a very long exponent
        // cannot overflow a long; "1e9999999" stops at 999999. LexNumber guarantees that only
        // digits follow the sign.
        for (; i < text.size() && exponent < 100000; ++i) exponent = exponent * 10 + (text[i] - '0');
        if (negative) exponent = -exponent;
        text = text.substr(0, e);
    }
    const auto firstSignificant = text.find_first_of("123456789");
    // A literal with no nonzero digit cannot be too large, so it reads as 0.
    if (firstSignificant == std::string_view::npos) return false;
    const auto point = text.find('.');
    const long pointPos = point == std::string_view::npos ? static_cast<long>(text.size()) : static_cast<long>(point);
    const long pos = static_cast<long>(firstSignificant);
    // This is the decimal exponent of the first significant digit. For "123.4", first is 0 and
    // point is 3, giving 2 (1.234e2). For "0.00012", first is 5 and point is 1, giving -4.
    const long magnitude = pos < pointPos ? pointPos - pos - 1 : pointPos - pos;
    // "1e309" gives 0 + 309 > 0, an overflow. "1e-400" gives -400, read as 0.
    return magnitude + exponent > 0;
}

}  // namespace

bool Lexer::IsNameChar(char c) const {
    // Only a lower-case 'x' ends a name, so "ax" lexes as the name "a" followed by the "x" tokens.
    if (substituteX_ && c == 'x') return false;
    return IsLetter(c) || IsDigit(c) || c == '_';
}

void Lexer::Next(Token& t) {
    // Synthesized tokens are counted too, so index follows the token sequence rather than the
    // source.
    t.index = count_++;
    t.error = 0;
    if (pendingPlaceholder_ > 0) {
        // The post-decrement turns 2 into the placeholder or parameter token and 1 into the
        // closing RParen.
        const bool placeholder = pendingPlaceholder_-- == 2;
        t.kind = !placeholder ? Tok::RParen : pendingParameter_ ? Tok::Parameter : Tok::Placeholder;
        // The mark minus 1 gives the parameter's index, so mark 1 is parameter 0.
        if (placeholder && pendingParameter_) t.number = pendingParameter_ - 1;
        // The reset comes after the ")", so a later plain "x" gives a Placeholder again.
        if (!placeholder) pendingParameter_ = 0;
        return;
    }
    Lex(t);
}

void Lexer::Lex(Token& t) {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++pos_;
    // The comment stops short of the line break, which the next step still lexes as a LineBreak.
    if (Peek() == '\'')
        while (!AtEnd() && Peek() != '\r' && Peek() != '\n') ++pos_;
    t.offset = pos_;
    if (AtEnd()) {
        t.kind = Tok::End;
        return;
    }
    const char c = Peek();
    if (c == '\r' || c == '\n') {
        // CR LF counts as a single LineBreak.
        pos_ += (c == '\r' && Peek(1) == '\n') ? 2u : 1u;
        t.kind = Tok::LineBreak;
    } else if (substituteX_ && c == 'x') {
        ++pos_;
        pendingPlaceholder_ = 2;
        // Only the "(" comes from here; Next supplies the placeholder and the ")" on the next two
        // calls.
        t.kind = Tok::LParen;
    } else if (parameters_ && c >= kFirstParameterMark && c <= kLastParameterMark) {
        ++pos_;
        pendingPlaceholder_ = 2;
        pendingParameter_ = c;
        t.kind = Tok::LParen;
    } else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) {
        LexNumber(t);
    } else if (c == '&' && (Peek(1) == 'H' || Peek(1) == 'h')) {
        LexHex(t);
    } else if (c == '"') {
        LexString(t);
    } else if (IsLetter(c)) {
        LexName(t);
    } else {
        LexOperator(t);
    }
}

void Lexer::LexNumber(Token& t) {
    const std::size_t start = pos_;
    while (IsDigit(Peek())) ++pos_;
    if (Peek() == '.') {
        ++pos_;
        while (IsDigit(Peek())) ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        ++pos_;
        if (Peek() == '+' || Peek() == '-') ++pos_;
        // "1e" or "1e+" with no digits after it is an error.
        if (!IsDigit(Peek())) return SetError(t, kInvalidNumber);
        while (IsDigit(Peek())) ++pos_;
    }
    const std::string_view text = src_.substr(start, pos_ - start);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        if (LiteralIsTooLarge(text)) return SetError(t, kOverflow);
        // An underflow is not an error; the literal is too small to show and reads as 0.
        v = 0;
    } else if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) {
        return SetError(t, kInvalidNumber);
    }
    t.kind = Tok::Number;
    t.number = v;
}

// "&H" and 1-8 hexadecimal digits: up to 4 digits a signed 16-bit number, 5-8 digits or a
// trailing "&" a signed 32-bit number.
void Lexer::LexHex(Token& t) {
    pos_ += 2;
    std::uint64_t v = 0;
    int digits = 0;
    for (; IsHexDigit(Peek()); ++pos_, ++digits) {
        // Digits past the sixteenth are not added, so v cannot wrap; more than 8 digits is
        // rejected below anyway.
        if (digits < 16) v = v * 16 + static_cast<std::uint64_t>(std::isdigit(static_cast<unsigned char>(Peek())) ? Peek() - '0' : Lower(Peek()) - 'a' + 10);
    }
    if (digits == 0) return SetError(t, kInvalidNumber);
    if (digits > 8) return SetError(t, kOverflow);
    // "&HFFFF" has 4 digits and reads as int16 -1. "&HFFFF&" is wide and gives 65535. "&H8000"
    // gives -32768.
    const bool wide = Peek() == '&' || digits > 4;
    if (Peek() == '&') ++pos_;
    t.kind = Tok::Number;
    t.number = wide ? static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)))
                    : static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
}

void Lexer::LexString(Token& t) {
    ++pos_;
    t.text.clear();
    for (;;) {
        // A string cannot span lines.
        if (AtEnd() || Peek() == '\r' || Peek() == '\n') return SetError(t, kUnterminatedString);
        if (Peek() == '"') {
            // A doubled quote stands for one quote: the first is skipped and the second kept, so
            // "a""b" gives a"b.
            if (Peek(1) != '"') break;
            ++pos_;
        }
        t.text.push_back(Peek());
        ++pos_;
    }
    // Skips the closing quote.
    ++pos_;
    t.kind = Tok::String;
}

void Lexer::LexName(Token& t) {
    t.text.clear();
    while (!AtEnd() && IsNameChar(Peek())) t.text.push_back(Lower(src_[pos_++]));
    t.kind = KeywordOrName(t.text);
}

void Lexer::LexOperator(Token& t) {
    const char c = Peek();
    const char n = Peek(1);
    ++pos_;
    switch (c) {
        case '(': t.kind = Tok::LParen; return;
        case ')': t.kind = Tok::RParen; return;
        case ',': t.kind = Tok::Comma; return;
        case ':': t.kind = Tok::Colon; return;
        case '.': t.kind = Tok::Other; return;
        case '+': t.kind = Tok::Plus; return;
        case '-': t.kind = Tok::Minus; return;
        case '*': t.kind = Tok::Star; return;
        case '/': t.kind = Tok::Slash; return;
        case '\\': t.kind = Tok::Backslash; return;
        case '^': t.kind = Tok::Caret; return;
        case '&': t.kind = Tok::Amp; return;
        case '=': t.kind = Tok::Eq; return;
        case '<':
            // n was read before pos_ moved, so "<>" gives Ne and "<=" gives Le, each using up two
            // characters.
            if (n == '>' || n == '=') ++pos_;
            t.kind = n == '>' ? Tok::Ne : (n == '=' ? Tok::Le : Tok::Lt);
            return;
        case '>':
            if (n == '=') ++pos_;
            t.kind = n == '=' ? Tok::Ge : Tok::Gt;
            return;
        // pos_ has already moved past the bad character, so the next call carries on after it.
        default: SetError(t, kInvalidCharacter);
    }
}

}  // namespace qv::script
