#pragma once

// The grid settings held in memory for the whole run: filled when the document is loaded,
// changed by the grid settings dialog, read by the axes renderer. The defaults are those of a
// new document.

#include <cstdint>
#include <string>

namespace qv {

struct GridSettings {
    double xMajor = 1;
    std::string StrXMajor = "1";  // the major unit as typed; a multiple of pi gives pi labels
    std::string StrYMajor = "1";
    std::string StrXMinor = "1/4";
    std::string StrYMinor = "1/4";
    double xMinor = 0.25;
    double yMajor = 1;
    double yMinor = 0.25;
    // 1 shown, 0 hidden: major ticks, minor ticks, number labels, major and minor grid lines.
    std::uint8_t xAxisMajor = 1, xAxisMinor = 1, xAxisNumber = 1, xGridMajor = 1, xGridMinor = 1;
    std::uint8_t yAxisMajor = 1, yAxisMinor = 1, yAxisNumber = 1, yGridMajor = 1, yGridMinor = 1;
    // "N" none, "A" automatic, "0" ... "7" a fixed prefix from T down to p.
    std::string xLabelAbbrev = "A";
    std::string yLabelAbbrev = "A";
};

}  // namespace qv
