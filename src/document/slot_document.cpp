#include "document/slot_document.h"

namespace qv {

namespace wf = working_file;

void LoadSlotSettings(const IniFile& file, int slot, Evaluator& evaluator, SlotSettings& settings) {
    settings.color = file.readColor(wf::SlotColor(slot));
    settings.connected = file.readTrueFalse(wf::SlotConnected(slot));
    settings.width = file.readWhole(wf::SlotWidth(slot));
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

SlotTexts ReadSlotTexts(const IniFile& file, int slot, PlotMode mode) {
    return {file.readText(wf::FunctionText(slot, mode)), file.readText(wf::ParText(slot, mode))};
}

}  // namespace qv
