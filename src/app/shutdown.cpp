#include "app/shutdown.h"

#include "app/main_layout.h"
#include "document/document_schema.h"

namespace qv {

namespace sf = settings_file;

bool WriteShutdown(const IniFile& settings, bool maximised, QSize outer) {
    bool written = true;
    if (maximised) {
        written = settings.writeText(sf::kWindowState, "2");
    } else {
        written = settings.writeText(sf::kWindowState, "0") && written;
        written = settings.writeNumber(sf::kWindowWidth, outer.width() * kTwipsPerPixel) && written;
        written = settings.writeNumber(sf::kWindowHeight, outer.height() * kTwipsPerPixel) && written;
    }
    return settings.writeText(sf::kProperlyExited, "1") && written;
}

}  // namespace qv
