/*
 * Reads the parameter entries of a document from a fixed number of numbered key sets and writes
 * them back. ReadEntry turns one key set into a Parameter or into problem lines. ReadParameters
 * runs it over every index and passes on the names accepted so far, so each entry is checked
 * against the ones before it.
 */
#include "document/parameter_document.h"

#include <optional>

#include "document/document_schema.h"
#include "expr/number_text.h"

namespace qv {

namespace wf = working_file;

namespace {

// The number stored under `key` (its default when missing), or a problem naming the key.
std::optional<double> NumberOf(const IniFile& file, const IniKey& key, std::vector<std::string>& problems) {
    // The text is kept so that a problem quotes what the file holds: "abc" gives the line "<key
    // name>=abc: not a number".
    const std::string text = file.readText(key);
    const std::optional<double> value = ReadStrictNumber(text);
    if (!value) problems.push_back(key.name() + "=" + text + ": not a number");
    return value;
}

std::optional<Parameter> ReadEntry(const IniFile& file, int i, const std::vector<std::string>& names,
                                   std::vector<std::string>& problems) {
    Parameter p;
    p.name = file.readText(wf::ParameterName(i));
    // An empty name means there is no entry at this index, and it is skipped without a problem
    // line.
    if (p.name.empty()) return std::nullopt;
    const std::string key = wf::ParameterName(i).name() + "=" + p.name + ": ";
    if (const std::string problem = ParameterNameProblem(p.name, names); !problem.empty()) {
        problems.push_back(key + problem);
        return std::nullopt;
    }
    // All four numbers are read before giving up, so each bad one gets its own line. A longer list
    // means some optional is empty, so the dereferences below only run when all four hold a value.
    const std::size_t before = problems.size();
    const auto value = NumberOf(file, wf::ParameterValue(i), problems);
    const auto min = NumberOf(file, wf::ParameterMin(i), problems);
    const auto max = NumberOf(file, wf::ParameterMax(i), problems);
    const auto step = NumberOf(file, wf::ParameterStep(i), problems);
    if (problems.size() != before) return std::nullopt;
    if (const std::string problem = ParameterRangeProblem(*min, *max, *step); !problem.empty()) {
        problems.push_back(key + problem);
        return std::nullopt;
    }
    p.value = *value;
    p.min = *min;
    p.max = *max;
    p.step = *step;
    return p;
}

}  // namespace

ParameterLoad ReadParameters(const IniFile& file) {
    ParameterLoad load;
    std::vector<std::string> names;
    // A bad entry leaves a gap but does not stop later indexes. Only accepted names are added, so
    // a rejected entry's name is never compared against.
    for (int i = 0; i < wf::kParameterKeySets; ++i) {
        if (auto p = ReadEntry(file, i, names, load.problems)) {
            names.push_back(p->name);
            load.parameters.push_back(std::move(*p));
        }
    }
    return load;
}

bool WriteParameters(const IniFile& file, const std::vector<Parameter>& parameters) {
    std::vector<IniKey> keys;
    std::vector<std::string> texts;
    // Only kParameterKeySets key sets exist, so parameters beyond that count are not stored.
    for (int i = 0; i < wf::kParameterKeySets; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < parameters.size()) {
            const Parameter& p = parameters[at];
            keys.insert(keys.end(), {wf::ParameterName(i), wf::ParameterValue(i), wf::ParameterMin(i),
                                     wf::ParameterMax(i), wf::ParameterStep(i)});
            texts.insert(texts.end(), {p.name, StandardText(p.value), StandardText(p.min), StandardText(p.max),
                                       StandardText(p.step)});
        } else if (!file.readText(wf::ParameterName(i)).empty()) {
            keys.push_back(wf::ParameterName(i));
            texts.emplace_back();
        }
    }
    // With nothing to write, the file is not touched at all.
    if (keys.empty()) return true;
    std::vector<IniFile::KeyText> entries;
    entries.reserve(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) entries.push_back({keys[k], texts[k]});
    return file.writeTexts(entries);
}

bool WriteParameterValue(const IniFile& file, int index, double value) {
    return file.writeText(wf::ParameterValue(index), StandardText(value));
}

}  // namespace qv
