#pragma once

// The values of the general (string-aware) evaluation: Empty, Boolean, number and string,
// with the language's conversions between them.

#include <cstdint>
#include <string>

#include "expr/script/numeric_ops.h"

namespace qv::script {

struct Value {
    enum class Kind : std::uint8_t { Empty, Boolean, Number, String };

    Kind kind = Kind::Empty;
    double number = 0.0;  // also -1/0 for a Boolean
    std::string text;     // only for a String

    static Value Num(double v) { return {Kind::Number, v, {}}; }
    static Value Bool(bool b) { return {Kind::Boolean, b ? -1.0 : 0.0, {}}; }
    static Value Str(std::string s) { return {Kind::String, 0.0, std::move(s)}; }

    bool isString() const { return kind == Kind::String; }
};

// The number a value stands for: Empty 0, Boolean -1/0, a string that reads wholly as a
// number; any other string (also one beyond the double range) is a type mismatch.
int ToNumber(const Value& v, double& out);

// The text "&" joins: the standard text of a number, "True"/"False", "" for Empty.
std::string ToText(const Value& v);

// The operators on general values; each leaves its result in `a` and returns 0 or an error.
int ApplyBinary(BinaryOp op, Value& a, const Value& b);
int ApplyNegate(Value& a);
int ApplyNot(Value& a);

}  // namespace qv::script
