#pragma once

// Help > "About Quorvanta": the product, its version and a few lines of credits.

#include <QString>

namespace qv {

class Dialogs;

QString AboutTitle();
// Lines separated by line feeds: the name and version, a credit line, a year line, an empty
// line, and an invitation to review the program, the last line ending "submit a review.".
QString AboutText();

// A modal message box with an OK button.
void ShowAbout(Dialogs& dialogs);

}  // namespace qv
