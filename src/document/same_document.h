#pragma once

// Whether two texts of the WorkingFile are the same document to the program: a key written with
// its default and a key left out read alike, so an edit that only adds such keys changes nothing.

#include <string_view>

namespace qv {

// Every key of the WorkingFile reads the same text (the stored one, or the key's default) in
// both; the lines the program does not read are not compared.
bool SameWorkingDocument(std::string_view a, std::string_view b);

}  // namespace qv
