/*
 * Turns the schema's key descriptions into concrete keys. Small factories fill an IniKey with
 * section, prefix, default and value style, and ForSlot stamps on the slot and PlotMode number
 * that IniKey::name() appends to the prefix. The settings file and the working file each get an
 * AllKeys list that calls the same factories readers and writers use, so each spelling lives only
 * in its factory. File paths join the folder with the fixed file names.
 */
#include "document/document_schema.h"

#include <array>

namespace qv {

namespace {

// Adds a separator only when the folder is non-empty and lacks a trailing one: "app" and "app/"
// both give "app/temp.tmp", and an empty folder gives the bare "temp.tmp".
std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

// Overwrites both fields, so a key that already carried a mode loses it unless the mode is passed
// again; the default 0 means no mode digits in the name.
constexpr IniKey ForSlot(IniKey key, int slot, int mode = 0) {
    key.slot = slot;
    key.mode = mode;
    return key;
}

// The built-in slot colours: red, blue, green, purple.
constexpr std::array<std::string_view, kSlotCount> kSlotColorDefaults = {"&HFF&", "&HFF0000", "&HC000&",
                                                                        "&HC000C0"};

// Any axis that is not X selects the y spelling.
constexpr std::string_view ByAxis(working_file::Axis axis, std::string_view x, std::string_view y) {
    return axis == working_file::Axis::X ? x : y;
}

}  // namespace

// Slot and mode are appended as plain decimals with no separator: prefix "Function", slot 2 and
// mode 1 give "Function21", while slot -1 and mode 0 leave the prefix alone, as in "Xmin".
std::string IniKey::name() const {
    std::string text(prefix);
    if (slot >= 0) text += std::to_string(slot);
    if (mode != 0) text += std::to_string(mode);
    return text;
}

std::string SettingsFilePath(std::string_view folder) { return JoinPath(folder, kSettingsFileName); }
std::string WorkingFilePath(std::string_view folder) { return JoinPath(folder, kWorkingFileName); }

namespace settings_file {

namespace {
std::string_view MarkerSection(MarkerKind kind) { return kind == MarkerKind::Horizontal ? "HorizMark" : "VertMark"; }
}  // namespace

IniKey MarkerColor(MarkerKind kind) { return {MarkerSection(kind), "Color", "black", ValueStyle::Text}; }
IniKey MarkerWidth(MarkerKind kind) { return {MarkerSection(kind), "Width", "1", ValueStyle::Number}; }
IniKey MarkerStyle(MarkerKind kind) { return {MarkerSection(kind), "Style", "0", ValueStyle::Number}; }

// The index is shifted by one into the slot, so index 0 names "File1" and index 9 names "File10".
IniKey RecentProject(int index) { return {"RecentProjects", "File", "", ValueStyle::Text, index + 1}; }

// Starts with the fixed keys, then the three marker keys for each kind in its own section, then
// the remaining fixed keys and the ten recent-project entries.
std::vector<IniKey> AllKeys() {
    std::vector<IniKey> keys = {kWindowWidth,    kWindowHeight,    kWindowState,      kProperlyExited,
                                kLastProject,    kFunctionNumber,  kIntersectFirst,   kIntersectSecond,
                                kAreaKeepShade,  kIntegralKeepShade, kPolarAreaKeepShade};
    for (const MarkerKind kind : {MarkerKind::Horizontal, MarkerKind::Vertical}) {
        keys.push_back(MarkerColor(kind));
        keys.push_back(MarkerWidth(kind));
        keys.push_back(MarkerStyle(kind));
    }
    keys.push_back(kLabelSize);
    keys.push_back(kPointerCoordinates);
    keys.push_back(kReliableCurves);
    keys.push_back(kListenSeconds);
    for (int i = 0; i < kRecentProjectCount; ++i) keys.push_back(RecentProject(i));
    return keys;
}

}  // namespace settings_file

namespace working_file {

namespace {

constexpr std::string_view kGrid = "GridSettings";
constexpr std::string_view kFunction = "function";
constexpr std::string_view kModes = "modes";
constexpr std::string_view kInput = "FunctInput";

// A flag value outside the five cases falls out of the switch and yields an empty key name.
std::string_view GridFlagName(Axis axis, GridFlag flag) {
    switch (flag) {
        case GridFlag::AxisMajor: return ByAxis(axis, "xAxisMajor", "yAxisMajor");
        case GridFlag::AxisMinor: return ByAxis(axis, "xAxisMinor", "yAxisMinor");
        case GridFlag::AxisNumber: return ByAxis(axis, "xAxisNumber", "yAxisNumber");
        case GridFlag::GridMajor: return ByAxis(axis, "xGridMajor", "yGridMajor");
        case GridFlag::GridMinor: return ByAxis(axis, "xGridMinor", "yGridMinor");
    }
    return {};
}

}  // namespace

IniKey GridMajorUnit(Axis axis) { return {kGrid, ByAxis(axis, "xMajor", "yMajor"), "1", ValueStyle::PaddedNumber}; }
IniKey GridMinorUnit(Axis axis) { return {kGrid, ByAxis(axis, "xMinor", "yMinor"), "0.25", ValueStyle::PaddedNumber}; }
IniKey GridMajorUnitText(Axis axis) { return {kGrid, ByAxis(axis, "StrXMajor", "StrYMajor"), "1", ValueStyle::Text}; }
IniKey GridMinorUnitText(Axis axis) { return {kGrid, ByAxis(axis, "StrXMinor", "StrYMinor"), "1/4", ValueStyle::Text}; }
IniKey GridLabelAbbrev(Axis axis) { return {kGrid, ByAxis(axis, "xLabelAbbrev", "yLabelAbbrev"), "A", ValueStyle::Text}; }
IniKey GridShown(Axis axis, GridFlag flag) { return {kGrid, GridFlagName(axis, flag), "1", ValueStyle::PaddedNumber}; }

// A slot in range takes the built-in colour for its index; any other slot, including a negative
// one, gets "&H0&" rather than indexing past the table.
IniKey SlotColor(int slot) {
    const bool known = slot >= 0 && slot < kSlotCount;
    return ForSlot({kFunction, "color", known ? kSlotColorDefaults[static_cast<std::size_t>(slot)] : "&H0&",
                    ValueStyle::Color},
                   slot);
}
IniKey SlotConnected(int slot) { return ForSlot({kFunction, "connected", "True", ValueStyle::TrueFalse}, slot); }
IniKey SlotWidth(int slot) { return ForSlot({kFunction, "width", "2", ValueStyle::Text}, slot); }

IniKey SlotMode(int slot) { return ForSlot({kModes, "mode", "1", ValueStyle::PaddedNumber}, slot); }
IniKey RectMin(int slot) { return ForSlot({kModes, "rectMin", "0", ValueStyle::Text}, slot); }
IniKey RectMax(int slot) { return ForSlot({kModes, "rectMax", "0", ValueStyle::Text}, slot); }
IniKey RectRestrict(int slot) { return ForSlot({kModes, "rectRestrict", "0", ValueStyle::Flag}, slot); }
IniKey PolarMin(int slot) { return ForSlot({kModes, "polarMin", "0", ValueStyle::Text}, slot); }
IniKey PolarMax(int slot) { return ForSlot({kModes, "polarMax", "6.28318530717958", ValueStyle::Text}, slot); }
IniKey PolarStep(int slot) { return ForSlot({kModes, "polarStep", "0.1", ValueStyle::Text}, slot); }
IniKey ParamMin(int slot) { return ForSlot({kModes, "paramMin", "0", ValueStyle::Text}, slot); }
IniKey ParamMax(int slot) { return ForSlot({kModes, "paramMax", "10", ValueStyle::Text}, slot); }
IniKey ParamStep(int slot) { return ForSlot({kModes, "paramStep", "0.1", ValueStyle::Text}, slot); }

// Relation and any mode other than Polar and Parametric get the rectangular keys, whose third
// entry is the RectRestrict flag rather than a step.
DomainKeys DomainKeysOf(int slot, PlotMode mode) {
    if (mode == PlotMode::Polar) return {PolarMin(slot), PolarMax(slot), PolarStep(slot)};
    if (mode == PlotMode::Parametric) return {ParamMin(slot), ParamMax(slot), ParamStep(slot)};
    return {RectMin(slot), RectMax(slot), RectRestrict(slot)};
}

// The mode's number becomes the key's mode, so one slot has a separate Function key per PlotMode;
// a mode number of 0 would leave only the slot in the name.
IniKey FunctionText(int slot, PlotMode mode) {
    return ForSlot({kInput, "Function", "", ValueStyle::Text}, slot, PlotModeNumber(mode));
}
IniKey ParText(int slot, PlotMode mode) {
    return ForSlot({kInput, "Par", "", ValueStyle::Text}, slot, PlotModeNumber(mode));
}

IniKey SlotEnabled(int slot) { return ForSlot({"FunctEnabled", "F", "0", ValueStyle::Flag}, slot); }

namespace {
constexpr std::string_view kParameters = "Parameters";
}  // namespace

// Parameter indexes are zero-based for callers and one-based in the file: index 0 is "Name1" and
// index 7 is "Name8".
IniKey ParameterName(int index) { return ForSlot({kParameters, "Name", "", ValueStyle::Text}, index + 1); }
IniKey ParameterValue(int index) { return ForSlot({kParameters, "Value", "0", ValueStyle::Number}, index + 1); }
IniKey ParameterMin(int index) { return ForSlot({kParameters, "Min", "-5", ValueStyle::Number}, index + 1); }
IniKey ParameterMax(int index) { return ForSlot({kParameters, "Max", "5", ValueStyle::Number}, index + 1); }
IniKey ParameterStep(int index) { return ForSlot({kParameters, "Step", "0.1", ValueStyle::Number}, index + 1); }

// Builds the keys section by section. It covers the window and view keys, then per axis the units,
// the five shown flags and the text units. After that come colour, connection and width per slot,
// the mode and the domain keys per slot and mode, the input texts, the enabled flags and the eight
// parameter sets.
std::vector<IniKey> AllKeys() {
    std::vector<IniKey> keys = {kXmin, kXmax, kYmin, kYmax, kRectGrid, kPolarGrid, kSquareUnits};
    for (const Axis axis : {Axis::X, Axis::Y}) {
        keys.push_back(GridMajorUnit(axis));
        keys.push_back(GridMinorUnit(axis));
        for (const GridFlag flag : kAllGridFlags) keys.push_back(GridShown(axis, flag));
        keys.push_back(GridMajorUnitText(axis));
        keys.push_back(GridMinorUnitText(axis));
        keys.push_back(GridLabelAbbrev(axis));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        keys.insert(keys.end(), {SlotColor(slot), SlotConnected(slot), SlotWidth(slot)});
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        keys.push_back(SlotMode(slot));
        for (const PlotMode mode : kPlotModes) {
            const DomainKeys domain = DomainKeysOf(slot, mode);
            keys.insert(keys.end(), {domain.min, domain.max, domain.third});
        }
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (const PlotMode mode : kPlotModes) keys.insert(keys.end(), {FunctionText(slot, mode), ParText(slot, mode)});
        // Relation gets its Function key here, outside the kPlotModes loop, and has no Par key.
        keys.push_back(FunctionText(slot, PlotMode::Relation));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) keys.push_back(SlotEnabled(slot));
    for (int i = 0; i < kParameterKeySets; ++i) {
        keys.insert(keys.end(),
                    {ParameterName(i), ParameterValue(i), ParameterMin(i), ParameterMax(i), ParameterStep(i)});
    }
    return keys;
}

}  // namespace working_file

}  // namespace qv
