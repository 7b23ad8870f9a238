#pragma once

// The help page: one tall image, drawn once at start-up from the program's own text. It tells
// how to type expressions: where they are taken, the functions, the operators, the constants,
// and a few examples.

#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace qv {

inline constexpr int kHelpPageWidth = 256;
inline constexpr int kHelpPageHeight = 1036;

// A white 256 x 1036 image (Format_RGB32) with the help text in black and grey.
QImage DrawHelpPage();

// The page as plain text, line by line in the order of the picture: what a screen reader reads
// in place of the picture. Formulas drawn with raised or lowered pieces are said in words.
QString HelpPageText();

// The functions the page has a row for, by the name typed.
std::vector<std::string> HelpPageFunctionNames();

}  // namespace qv
