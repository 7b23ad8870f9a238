#pragma once

// Every section, key and default of the SettingsFile and of the WorkingFile (a ProjectFile is a
// copy of it). Code that reads or writes a document names a key only through this header, so
// a key's spelling, its default and the way its value is written live in one place.

#include <string>
#include <string_view>
#include <vector>

#include "expr/plot_mode.h"
#include "expr/slot_settings.h"

namespace qv {

// How a value is written (and, for the numeric styles, read back).
enum class ValueStyle {
    Text,          // as typed or given
    Number,        // standard text ("0.25", "-5")
    PaddedNumber,  // standard text with a leading blank when not negative, no "0" before "." (" .25")
    Flag,          // "1" or "0"
    Color,         // 0x00BBGGRR; "&H..." (the defaults) or decimal (as written by the program)
    TrueFalse,     // "True" or "False"
};

// One key of a document: where it lives, its default and its style. Per-slot keys carry the
// slot (and the PlotMode for the function texts) that complete their name.
struct IniKey {
    std::string_view section;
    std::string_view prefix;
    std::string_view fallback;
    ValueStyle style = ValueStyle::Text;
    int slot = -1;  // appended in decimal when not negative
    int mode = 0;   // appended after the slot when not 0

    // The key as it stands in the file: "Xmin", "width2", "Function21".
    std::string name() const;

    // The same key read with another default (some readers apply their own).
    constexpr IniKey withFallback(std::string_view other) const {
        IniKey copy = *this;
        copy.fallback = other;
        return copy;
    }
};

// File names in the application folder, and the usual extension of a ProjectFile.
inline constexpr std::string_view kSettingsFileName = "settings.ini";
inline constexpr std::string_view kWorkingFileName = "temp.tmp";
inline constexpr std::string_view kProjectExtension = "lvx";

// Paths of the two files in `folder` (joined with "/").
std::string SettingsFilePath(std::string_view folder);
std::string WorkingFilePath(std::string_view folder);

namespace settings_file {

inline constexpr IniKey kWindowWidth{"LastWindow", "Width", "9300", ValueStyle::PaddedNumber};
inline constexpr IniKey kWindowHeight{"LastWindow", "Height", "9015", ValueStyle::PaddedNumber};
inline constexpr IniKey kWindowState{"LastWindow", "State", "0", ValueStyle::Number};
inline constexpr IniKey kProperlyExited{"ProgramCrash", "ProperlyExited", "1", ValueStyle::Flag};
inline constexpr IniKey kLastProject{"LastOpened", "FilePath", "", ValueStyle::Text};
inline constexpr IniKey kFunctionNumber{"Command", "Fnumber", "1", ValueStyle::PaddedNumber};
inline constexpr IniKey kIntersectFirst{"RectInter", "Fnumber1", "1", ValueStyle::Number};
inline constexpr IniKey kIntersectSecond{"RectInter", "Fnumber2", "2", ValueStyle::Number};
inline constexpr IniKey kAreaKeepShade{"RectArea", "KeepShade", "n", ValueStyle::Text};
inline constexpr IniKey kIntegralKeepShade{"RectInteg", "KeepShade", "n", ValueStyle::Text};
inline constexpr IniKey kPolarAreaKeepShade{"PolarArea", "KeepShade", "n", ValueStyle::Text};
inline constexpr IniKey kLabelSize{"lblText", "Size", "12", ValueStyle::Text};
// View > Pointer Coordinates.
inline constexpr IniKey kPointerCoordinates{"View", "PointerCoordinates", "0", ValueStyle::Flag};
// View > Reliable Curves.
inline constexpr IniKey kReliableCurves{"View", "ReliableCurves", "0", ValueStyle::Flag};
// Calculus > Listen to Curve: the last duration answered, in seconds.
inline constexpr IniKey kListenSeconds{"Listen", "Seconds", "3", ValueStyle::Text};

// The marker lines: "HorizMark" and "VertMark" hold the same three keys.
enum class MarkerKind { Horizontal, Vertical };
IniKey MarkerColor(MarkerKind kind);  // a colour name or a number, as text
IniKey MarkerWidth(MarkerKind kind);
IniKey MarkerStyle(MarkerKind kind);

// File > Open Recent: the projects last opened or saved, newest first, "File1" to "File10" in a
// section of their own; an empty text is no entry.
inline constexpr int kRecentProjectCount = 10;
IniKey RecentProject(int index);  // index 0 is "File1"

// Every key of the file, each once.
std::vector<IniKey> AllKeys();

}  // namespace settings_file

namespace working_file {

// [window]: the ViewWindow.
inline constexpr IniKey kXmin{"window", "Xmin", "-5", ValueStyle::Number};
inline constexpr IniKey kXmax{"window", "Xmax", "5", ValueStyle::Number};
inline constexpr IniKey kYmin{"window", "Ymin", "-5", ValueStyle::Number};
inline constexpr IniKey kYmax{"window", "Ymax", "5", ValueStyle::Number};

// [view]: the View and Grid menu check marks.
inline constexpr IniKey kRectGrid{"view", "RectGrid", "1", ValueStyle::Flag};
inline constexpr IniKey kPolarGrid{"view", "PolarGrid", "0", ValueStyle::Flag};
inline constexpr IniKey kSquareUnits{"view", "SquareUnits", "1", ValueStyle::Flag};

// [GridSettings], the same keys for each axis.
enum class Axis { X, Y };
enum class GridFlag { AxisMajor, AxisMinor, AxisNumber, GridMajor, GridMinor };
inline constexpr GridFlag kAllGridFlags[] = {GridFlag::AxisMajor, GridFlag::AxisMinor, GridFlag::AxisNumber,
                                             GridFlag::GridMajor, GridFlag::GridMinor};
IniKey GridMajorUnit(Axis axis);      // "xMajor", padded number
IniKey GridMinorUnit(Axis axis);      // "xMinor", padded number
IniKey GridMajorUnitText(Axis axis);  // "StrXMajor", the unit as typed
IniKey GridMinorUnitText(Axis axis);  // "StrXMinor"
IniKey GridLabelAbbrev(Axis axis);    // "xLabelAbbrev"
IniKey GridShown(Axis axis, GridFlag flag);  // "xAxisMajor" ... "xGridMinor", padded 1/0

// [function], per slot.
IniKey SlotColor(int slot);      // defaults red, blue, green, purple
IniKey SlotConnected(int slot);  // "True" or "False"
IniKey SlotWidth(int slot);      // the width as typed

// [modes], per slot.
IniKey SlotMode(int slot);  // padded PlotMode
IniKey RectMin(int slot);
IniKey RectMax(int slot);
IniKey RectRestrict(int slot);
IniKey PolarMin(int slot);
IniKey PolarMax(int slot);
IniKey PolarStep(int slot);  // "0.1" when a document is loaded
IniKey ParamMin(int slot);
IniKey ParamMax(int slot);
IniKey ParamStep(int slot);  // "0.1" when a document is loaded
// The function settings dialog fills its Step box with its own default.
inline constexpr std::string_view kDialogStepFallback = "0.02";

// The domain keys of a PlotMode. Rectangular has no step: its third key is the restricted flag.
// A mode outside the three has the rectangular keys.
struct DomainKeys {
    IniKey min;
    IniKey max;
    IniKey third;
};
DomainKeys DomainKeysOf(int slot, PlotMode mode);

// [FunctInput]: one F text and one Y text per slot and PlotMode.
IniKey FunctionText(int slot, PlotMode mode);  // "Function" + slot + mode number
IniKey ParText(int slot, PlotMode mode);       // "Par" + slot + mode number

// [FunctEnabled]: the row's check box.
IniKey SlotEnabled(int slot);  // "F" + slot

// [Parameters]: the named parameters, "Name1" ... "Name8" and the same for Value, Min, Max and
// Step (index 0 is "Name1"). An empty name is no entry; a document without the section has none.
IniKey ParameterName(int index);
IniKey ParameterValue(int index);  // number, default "0"
IniKey ParameterMin(int index);    // default "-5"
IniKey ParameterMax(int index);    // default "5"
IniKey ParameterStep(int index);   // default "0.1"
inline constexpr int kParameterKeySets = 8;

// Every key of the file, each once (function texts for the three PlotModes).
std::vector<IniKey> AllKeys();

}  // namespace working_file

}  // namespace qv
