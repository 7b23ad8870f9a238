#pragma once

// Splits script text into tokens on demand. In substitution mode every lower-case "x" stands
// for "(" Placeholder ")", and ends a number or a name as "(" would, so the tokens are those
// of the text with the value written in parentheses. With parameters on, the bytes 1 to 8 (the
// marks a function text's translation leaves for its named parameters) read the same way, as
// "(" Parameter ")".

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::script {

enum class Tok : std::uint8_t {
    End,
    LineBreak,
    Colon,
    Number,
    String,
    Name,
    Placeholder,
    Parameter,
    LParen,
    RParen,
    Comma,
    Other,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    KwMod,
    KwNot,
    KwAnd,
    KwOr,
    KwXor,
    KwEqv,
    KwImp,
    KwTrue,
    KwFalse,
    KwEmpty,
    KwFunction,
    KwEnd,
    KwIf,
    KwThen,
    KwElse,
    KwElseIf,
    KwExit,
    KwDim,
    Error,
};

struct Token {
    Tok kind = Tok::End;
    int index = 0;       // position in the token sequence
    std::size_t offset = 0;  // where it starts in the source
    int error = 0;       // for Tok::Error
    double number = 0;   // for Tok::Number; the index for Tok::Parameter
    std::string text;    // lower-case name, or the string literal's contents
};

// The marks of parameters 0 to 7 in a translated function text.
inline constexpr char kFirstParameterMark = '\x01';
inline constexpr char kLastParameterMark = '\x08';

class Lexer {
public:
    Lexer(std::string_view source, bool substituteX, bool parameters = false)
        : src_(source), substituteX_(substituteX), parameters_(parameters) {}

    // Fills `t` with the next token.
    void Next(Token& t);

private:
    void Lex(Token& t);
    void LexNumber(Token& t);
    void LexHex(Token& t);
    void LexString(Token& t);
    void LexName(Token& t);
    void LexOperator(Token& t);
    bool IsNameChar(char c) const;
    char Peek(std::size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }
    bool AtEnd() const { return pos_ >= src_.size(); }

    std::string_view src_;
    std::size_t pos_ = 0;
    bool substituteX_;
    bool parameters_;
    int pendingParameter_ = 0;    // the mark of the parameter owed, 0 for x
    int pendingPlaceholder_ = 0;  // tokens still owed for an "x": 2 = placeholder, 1 = ")"
    int count_ = 0;
};

}  // namespace qv::script
