#include "app/shutdown.h"

#include "app/main_layout.h"
#include "document/document_schema.h"

namespace qv {

namespace sf = settings_file;

// One replacement of the file: the geometry and the flag that says it is complete are stored
// together, also when a SIGKILL follows a SIGTERM closely.
bool WriteShutdown(const IniFile& settings, bool maximised, QSize outer) {
    if (maximised) return settings.writeTexts({{sf::kWindowState, "2"}, {sf::kProperlyExited, "1"}});
    const auto twips = [](const IniKey& key, int pixels) {
        return NumberTextInStyle(pixels * kTwipsPerPixel, key.style);
    };
    return settings.writeTexts({{sf::kWindowState, "0"},
                                {sf::kWindowWidth, twips(sf::kWindowWidth, outer.width())},
                                {sf::kWindowHeight, twips(sf::kWindowHeight, outer.height())},
                                {sf::kProperlyExited, "1"}});
}

}  // namespace qv
