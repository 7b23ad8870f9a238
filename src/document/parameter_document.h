#pragma once

// The named parameters of a document, read from and written to its [Parameters] section. A
// section with bad entries loads the good ones and tells what was left out; a document without
// the section has no parameters and is never written to by reading it.

#include <string>
#include <vector>

#include "document/ini_file.h"
#include "expr/parameters.h"

namespace qv {

struct ParameterLoad {
    std::vector<Parameter> parameters;
    std::vector<std::string> problems;  // one line for each entry left out, naming its key
};

ParameterLoad ReadParameters(const IniFile& file);

// Stores the parameters in order as entries 1, 2, ...; an entry the file holds beyond them gets
// an empty name, so it is no entry any more. All keys are written in one replacement of the
// file. False when the write failed.
bool WriteParameters(const IniFile& file, const std::vector<Parameter>& parameters);

// Only the value of entry `index`: what a slider or a typed value changes.
bool WriteParameterValue(const IniFile& file, int index, double value);

}  // namespace qv
