#include "document/slot_document.h"

#include <algorithm>

#include "expr/number_text.h"
#include "expr/translator.h"

namespace qv {

namespace wf = working_file;

namespace {

// A stored width is whatever text was typed into the file; the pen, the marks drawn around a
// point (width + 3) and the canvas's pen disc all need it to stay small. A number outside the
// range the settings dialog accepts reads as the nearest width that dialog can give.
int SlotWidthFromText(const std::string& text) {
    const double number = ReadLeadingNumber(text);
    if (!(number >= kMinSlotWidth)) return kMinSlotWidth;  // below the range, or not a number
    return static_cast<int>(RoundHalfEven(std::min(number, static_cast<double>(kMaxSlotWidth))));
}

}  // namespace

void LoadSlotSettings(const IniFile& file, int slot, Evaluator& evaluator, SlotSettings& settings) {
    settings.color = file.readColor(wf::SlotColor(slot));
    settings.connected = file.readTrueFalse(wf::SlotConnected(slot));
    settings.width = SlotWidthFromText(file.readText(wf::SlotWidth(slot)));
    settings.mode = PlotModeFromNumber(file.readStrictWhole(wf::SlotMode(slot)));
    if (!IsKnownPlotMode(settings.mode)) return;

    const wf::DomainKeys domain = wf::DomainKeysOf(slot, settings.mode);
    settings.min = evaluator.EvaluateNumber(file.readText(domain.min));
    settings.max = evaluator.EvaluateNumber(file.readText(domain.max));
    if (settings.mode == PlotMode::Rectangular) {
        settings.restricted = file.readWhole(domain.third);
    } else {
        settings.step = evaluator.EvaluateNumber(file.readText(domain.third));
    }
}

bool StoreSlotMode(const IniFile& file, int slot, PlotMode mode) {
    return file.writeNumber(wf::SlotMode(slot), PlotModeNumber(mode));
}

FunctionSlot ReadSlotTexts(const IniFile& file, int slot, PlotMode mode) {
    FunctionSlot s;
    s.fText = file.readText(wf::FunctionText(slot, mode));
    s.yText = file.readText(wf::ParText(slot, mode));
    s.settings = DefaultSlotSettings(slot);
    s.settings.mode = mode;
    return s;
}

FunctionSlot ReadFunctionSlot(const IniFile& file, int slot, Evaluator& evaluator) {
    SlotSettings settings = DefaultSlotSettings(slot);
    LoadSlotSettings(file, slot, evaluator, settings);
    FunctionSlot s = ReadSlotTexts(file, slot, settings.mode);
    s.settings = settings;
    s.fText = NormalizeVariableCase(s.fText, settings.mode);
    s.yText = NormalizeVariableCase(s.yText, settings.mode);
    const bool complete = !s.fText.empty() && (s.settings.mode != PlotMode::Parametric || !s.yText.empty());
    s.enabled = complete && file.readWhole(wf::SlotEnabled(slot)) != 0;
    return s;
}

}  // namespace qv
