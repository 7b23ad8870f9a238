#pragma once

// The error numbers the engine reports. Every failure is one of these; the value is then 0.

namespace qv::script {

enum Error : int {
    kInvalidCall = 5,          // invalid procedure call or argument
    kOverflow = 6,
    kOutOfMemory = 7,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kOutOfStack = 28,
    kWrongArguments = 450,
    kSyntax = 1002,
    kExpectedLParen = 1005,
    kExpectedRParen = 1006,
    kExpectedIdentifier = 1010,
    kExpectedEquals = 1011,
    kExpectedIf = 1012,
    kExpectedEnd = 1014,
    kExpectedFunction = 1015,
    kExpectedThen = 1017,
    kExpectedStatement = 1024,
    kExpectedEndOfStatement = 1025,
    kInvalidNumber = 1031,
    kInvalidCharacter = 1032,
    kUnterminatedString = 1033,
};

// Nesting of parentheses, signs, calls and blocks, and the depth of script calls.
inline constexpr int kMaxDepth = 1000;

}  // namespace qv::script
