/*
 * Two tables of input texts, each with the mode it is read in and the exact text the translator
 * must produce: function entries, and numeric entries with mode 0. The unusable cases still list
 * the translator's actual output, so a change to its rules shows up here.
 */
#pragma once

// The documented translation examples, checked through the library and through quorvanta-calc.

#include <vector>

#include "expr/translator.h"

namespace qv::examples {

struct Translation {
    const char* text;
    int mode;  // the PlotMode's number; 0 for a numeric entry
    const char* translated;
};

// Mode 1 entries read x, mode 2 reads a and mode 3 reads t, and each becomes x. Implicit products
// gain a '*', e and pi become bracketed constants, log becomes logn(10,...) and % becomes mod.
inline std::vector<Translation> FunctionTranslations() {
    return {
        {"2x^2+3x-1", 1, "2*x^2+3*x-1"},
        {"xsin(x)", 1, "x*sin(x)"},
        {"sin(x)x", 1, "sin(x)*x"},
        {"2sin(x)", 1, "2*sin(x)"},
        {"2.5x", 1, "2.5*x"},
        {"xx", 1, "x*x"},
        {"x2", 1, "x*2"},
        {"x(x+1)", 1, "x*(x+1)"},
        {"(x+1)(x-1)", 1, "(x+1)*(x-1)"},
        {"e^x", 1, "(2.71828182845905)^x"},
        {"ex", 1, "(2.71828182845905)*x"},
        {"2pix", 1, "2*(3.14159265358979)*x"},
        {"log(x)", 1, "logn(10,x)"},
        {"x%3", 1, "x mod 3"},
        {"2E3x", 1, "2E3*x"},
        {"-x^2", 1, "-x^2"},
        {"abs(x)", 1, "abs(x)"},
        {"root(3,x)", 1, "root(3,x)"},
        {"ln(x)", 1, "ln(x)"},
        {"2cos(3a)", 2, "2*cos(3*x)"},
        {"tan(a)", 2, "tan(x)"},
        {"abs(a)", 2, "abs(x)"},
        {"arcsin(a)", 2, "arcsin(x)"},
        {"t^2", 3, "x^2"},
        {"tan(t)", 3, "tan(x)"},
        {"int(t)", 3, "int(x)"},
        {"root(2,t)", 3, "root(2,x)"},
        {"3cos(t)", 3, "3*cos(x)"},
        {"sin(x)cos(x)", 1, "sin(x)*cos(x)"},
        {"(2)(pi)sin(x)", 1, "(2)*((3.14159265358979))*sin(x)"},
        // Texts the rules leave unusable: evaluation then fails with a script error.
        {"2(x+1)", 1, "2(x+1)"},
        {"exp(x)", 1, "(2.71828182845905)*x*p(x)"},
        {"atn(a)", 2, "x*tn(x)"},
        {"atn(t)", 3, "a*x*n(x)"},
    };
}

// Numeric entries follow the same constant, log and mod rules, with no variable to rename.
inline std::vector<Translation> NumberTranslations() {
    return {
        {"pi/4", 0, "(3.14159265358979)/4"},
        {"2pi", 0, "2*(3.14159265358979)"},
        {"3e", 0, "3*(2.71828182845905)"},
        {"log(100)", 0, "logn(10,100)"},
        {"7%3", 0, "7 mod 3"},
        {"1/3", 0, "1/3"},
    };
}

}  // namespace qv::examples
