#include "view/drawing_log.h"

namespace qv {

void DrawingLog::Clear() {
    commands_.clear();
    texts_.clear();
    blocks_.clear();
    complete_ = true;
}

void DrawingLog::GiveUp() {
    Clear();
    commands_.shrink_to_fit();
    complete_ = false;
}

void DrawingLog::Add(const DrawCommand& command) {
    if (!complete_) return;
    if (commands_.size() >= kMaxCommands) {
        GiveUp();
        return;
    }
    commands_.push_back(command);
}

void DrawingLog::AddText(DrawCommand command, std::string text) {
    if (!complete_) return;
    command.extra = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(std::move(text));
    Add(command);
}

void DrawingLog::Copy(const DrawingLog& source, int dx, int dy, int width, int height, int surfaceWidth,
                      int surfaceHeight) {
    if (dx == 0 && dy == 0 && width >= surfaceWidth && height >= surfaceHeight) {
        *this = source;
        return;
    }
    if (!source.complete_) {
        GiveUp();
        return;
    }
    if (!complete_) return;
    DrawCommand block;
    block.kind = DrawCommand::Kind::Block;
    block.a = dx;
    block.b = dy;
    block.c = width;
    block.d = height;
    block.extra = static_cast<std::uint32_t>(blocks_.size());
    blocks_.push_back(std::make_shared<const DrawingLog>(source));
    Add(block);
}

void DrawingLog::Replay(LogTarget& target) const {
    Surface& s = target.Drawing();
    for (const DrawCommand& command : commands_) {
        s.foreColor = command.pen.color;
        s.drawWidth = command.pen.width;
        s.drawStyle = command.pen.style;
        switch (command.kind) {
            case DrawCommand::Kind::Line: s.Line(command.a, command.b, command.c, command.d); break;
            case DrawCommand::Kind::Dot: s.PSet(command.a, command.b); break;
            case DrawCommand::Kind::Circle: s.Circle(command.a, command.b, command.c); break;
            case DrawCommand::Kind::Text:
                if (s.FontSize() != command.pen.fontSize) s.SetFontSize(command.pen.fontSize);
                s.currentX = command.a;
                s.currentY = command.b;
                s.Print(texts_[command.extra]);
                break;
            case DrawCommand::Kind::Glyph:
                s.StampGlyph(command.glyph, static_cast<int>(command.a), static_cast<int>(command.b));
                break;
            case DrawCommand::Kind::Block:
                target.BeginBlock(command.a, command.b, command.c, command.d);
                blocks_[command.extra]->Replay(target);
                target.EndBlock();
                break;
        }
    }
}

}  // namespace qv
