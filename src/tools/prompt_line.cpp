#include "tools/prompt_line.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPalette>

#include "view/canvas.h"
#include "view/readable_colours.h"

namespace qv {

PromptLine::PromptLine(QLineEdit& box) : box_(box) { Clear(); }

void PromptLine::SetText(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // The same text again (a redrawn preview) is no news.
    const bool changed = shown != box_.text();
    box_.setText(shown);
    if (changed && announcing_) Say(shown);
}

void PromptLine::Echo(const std::string& text) { box_.setText(QString::fromStdString(text)); }

QString PromptLine::announced() const { return box_.accessibleDescription(); }

// A blank line says nothing; the description keeps the last words said. A new description tells
// assistive technology by itself; the same words again need the event sent here.
void PromptLine::Say(const QString& text) {
    if (text.isEmpty()) return;
    if (box_.accessibleDescription() != text) {
        box_.setAccessibleDescription(text);
        return;
    }
    QAccessibleEvent event(&box_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

std::string PromptLine::Text() const { return box_.text().toStdString(); }

void PromptLine::SetBackground(PromptBackground background) {
    QPalette palette = box_.palette();
    SetReadableColours(palette, QPalette::Base, ColourOf(background), QPalette::Text);
    box_.setPalette(palette);
}

void PromptLine::SetToolTip(const std::string& tip) { box_.setToolTip(QString::fromStdString(tip)); }

// The line is read-only and rarely has the focus, so a screen reader would not read its changes on
// its own; an alert on it is the request to speak them.
void PromptLine::Announce() {
    QAccessibleEvent event(&box_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    // Said as every new text is, unless SetText has just said it.
    if (box_.accessibleDescription() != box_.text()) Say(box_.text());
    ++announcements_;
}

QColor PromptLine::background() const { return box_.palette().color(QPalette::Base); }

QColor PromptLine::ColourOf(PromptBackground background) const {
    switch (background) {
        case PromptBackground::Waiting: return QColor::fromRgb(BgrToPixel(kPromptWaitingColour));
        case PromptBackground::Error: return QColor::fromRgb(BgrToPixel(kPromptErrorColour));
        case PromptBackground::ButtonFace: break;
    }
    return box_.palette().color(QPalette::Button);
}

}  // namespace qv
