/*
 * Implements the script language's conversions and operators on Value. ApplyBinary tries text
 * joining first, then text comparison, and finally numeric work through ToNumber and ApplyNumeric.
 * Every operator writes its result into the left operand and returns 0 or an error code.
 */
#include "expr/script/value.h"

#include "expr/number_text.h"
#include "expr/script/errors.h"
#include "expr/script/numeric_ops.h"

namespace qv::script {

int ToNumber(const Value& v, double& out) {
    // Empty and Boolean carry their number too: 0 for Empty, and -1 or 0 for Boolean.
    if (!v.isString()) {
        out = v.number;
        return 0;
    }
    const auto read = ReadStrictNumber(v.text);
    if (!read) return kTypeMismatch;
    out = *read;
    return num::CheckResult(out);
}

std::string ToText(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Empty: return {};
        case Value::Kind::Boolean: return v.number != 0 ? "True" : "False";
        case Value::Kind::Number: return StandardText(v.number);
        case Value::Kind::String: return v.text;
    }
    return {};
}

namespace {

// Two strings, or a string and Empty (which reads as ""), compare as text.
bool ComparesAsText(const Value& a, const Value& b) {
    using K = Value::Kind;
    // At least one side must be a string, so two Empties compare as numbers.
    return (a.isString() || a.kind == K::Empty) && (b.isString() || b.kind == K::Empty) &&
           (a.isString() || b.isString());
}

bool TextComparison(BinaryOp op, const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    switch (op) {
        case BinaryOp::Eq: return c == 0;
        case BinaryOp::Ne: return c != 0;
        case BinaryOp::Lt: return c < 0;
        case BinaryOp::Gt: return c > 0;
        case BinaryOp::Le: return c <= 0;
        default: return c >= 0;
    }
}

}  // namespace

int ApplyBinary(BinaryOp op, Value& a, const Value& b) {
    using K = Value::Kind;
    if (op == BinaryOp::Concat || (op == BinaryOp::Add && a.isString() && b.isString())) {
        a = Value::Str(ToText(a) + ToText(b));
        return 0;
    }
    // Empty + "ab" gives "ab", while Empty plus a number falls through to numeric addition.
    if (op == BinaryOp::Add && (a.kind == K::Empty || b.kind == K::Empty) && (a.isString() || b.isString())) {
        if (a.kind == K::Empty) a = b;
        return 0;
    }
    if (IsComparison(op) && ComparesAsText(a, b)) {
        a = Value::Bool(TextComparison(op, ToText(a), ToText(b)));
        return 0;
    }
    double x = 0, y = 0;
    // Each error returns before a is written, so the left operand keeps its value.
    if (int e = ToNumber(a, x)) return e;
    if (int e = ToNumber(b, y)) return e;
    if (int e = ApplyNumeric(op, x, y)) return e;
    // Logical operators give a Boolean only when both operands are Boolean, so True And 5 yields a
    // Number.
    const bool boolean = IsComparison(op) || (IsLogical(op) && a.kind == K::Boolean && b.kind == K::Boolean);
    a = boolean ? Value::Bool(x != 0) : Value::Num(x);
    return 0;
}

int ApplyNegate(Value& a) {
    double x = 0;
    if (int e = ToNumber(a, x)) return e;
    // A Boolean comes out as a Number: negating True (-1) gives 1.
    a = Value::Num(-x);
    return 0;
}

int ApplyNot(Value& a) {
    double x = 0;
    if (int e = ToNumber(a, x)) return e;
    if (int e = num::Not(x)) return e;
    a = a.kind == Value::Kind::Boolean ? Value::Bool(x != 0) : Value::Num(x);
    return 0;
}

}  // namespace qv::script
