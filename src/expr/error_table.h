#pragma once

// What each error number of the engine means to the rest of the program: its class (a point
// without a value, or a text that cannot be read) and the message a syntax error shows. The one
// place where error numbers meet their meaning; code elsewhere names a number by its enum name.

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/script/errors.h"

namespace qv {

// The outcome of an evaluation as callers act on it. Documents and the command line show the
// class as its number.
enum class ErrorClass : std::int16_t {
    None = 0,    // a value
    Domain = 1,  // the text is sound but has no value here (invalid argument, overflow, 1/0)
    Syntax = 2,  // the text cannot be read, or any other failure
};

constexpr int ErrorClassNumber(ErrorClass errorClass) { return static_cast<int>(errorClass); }

struct ErrorMeaning {
    int number;
    ErrorClass errorClass;
    std::string_view suffix;  // follows "Syntax Error"; empty where the number has no text
};

// Every number the engine reports. A number missing here (there should be none) is a syntax error
// without a text.
inline constexpr ErrorMeaning kErrorTable[] = {
    {script::kInvalidCall, ErrorClass::Domain, ""},
    {script::kOverflow, ErrorClass::Domain, ""},
    {script::kOutOfMemory, ErrorClass::Syntax, ""},
    {script::kDivisionByZero, ErrorClass::Domain, ""},
    {script::kTypeMismatch, ErrorClass::Syntax, ""},
    {script::kOutOfStack, ErrorClass::Syntax, ""},
    {script::kWrongArguments, ErrorClass::Syntax, ""},
    {script::kSyntax, ErrorClass::Syntax, ""},
    {script::kExpectedLParen, ErrorClass::Syntax, " - Expected '('"},
    {script::kExpectedRParen, ErrorClass::Syntax, " - Expected ')'"},
    {script::kExpectedIdentifier, ErrorClass::Syntax, ""},
    {script::kExpectedEquals, ErrorClass::Syntax, ""},
    {script::kExpectedIf, ErrorClass::Syntax, ""},
    {script::kExpectedEnd, ErrorClass::Syntax, ""},
    {script::kExpectedFunction, ErrorClass::Syntax, ""},
    {script::kExpectedThen, ErrorClass::Syntax, ""},
    {script::kExpectedStatement, ErrorClass::Syntax, ""},
    {script::kExpectedEndOfStatement, ErrorClass::Syntax, ""},
    {script::kInvalidNumber, ErrorClass::Syntax, ""},
    {script::kInvalidCharacter, ErrorClass::Syntax, " - Invalid Character"},
    {script::kUnterminatedString, ErrorClass::Syntax, ""},
};

// None for 0.
ErrorClass ErrorClassOf(int error);
inline bool IsDomainError(int error) { return ErrorClassOf(error) == ErrorClass::Domain; }

// Message suffix for a syntax error number ("Syntax Error" + suffix).
std::string SyntaxErrorSuffix(int error);
// "Syntax Error" and the number's suffix.
std::string SyntaxErrorMessage(int error);

// The PromptLine tool tip a syntax error leaves behind: the number in decimal for the numbers
// without a suffix of their own, empty (tool tip unchanged) for those with one.
std::string SyntaxErrorToolTip(int error);

}  // namespace qv
