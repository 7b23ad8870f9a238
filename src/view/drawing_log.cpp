/*
 * Calls are appended to an open chunk that, once full, is sealed as an unchanging link in a chain
 * to older chunks; copies of the log share that chain and copy only the open chunk. Replay paints
 * the chain oldest first, then the open chunk, setting each call's pen on the target's surface.
 */
#include "view/drawing_log.h"

namespace qv {

// The sealed chain is shared with other, not duplicated; only the open chunk is copied.
DrawingLog& DrawingLog::operator=(const DrawingLog& other) {
    if (this == &other) return *this;
    // Dropping the old chain through ReleaseSealed avoids a deep chain of nested destructor calls.
    ReleaseSealed();
    sealed_ = other.sealed_;
    sealedSize_ = other.sealedSize_;
    open_ = other.open_;
    complete_ = other.complete_;
    return *this;
}

DrawingLog::~DrawingLog() { ReleaseSealed(); }

void DrawingLog::ReleaseSealed() {
    std::shared_ptr<Chunk> chunk = std::move(sealed_);
    sealedSize_ = 0;
    // Only the last holder of a chunk frees it; its predecessor is taken out first, so freeing
    // it never reaches further down the chain.
    while (chunk && chunk.use_count() == 1) {
        // Reassigning chunk frees the chunk just emptied; a chunk also held elsewhere ends the
        // loop, dropping only this hold.
        std::shared_ptr<Chunk> previous = std::move(chunk->previous);
        chunk = std::move(previous);
    }
}

void DrawingLog::Clear() {
    ReleaseSealed();
    open_.commands.clear();
    open_.texts.clear();
    open_.blocks.clear();
    // A cleared log records again even after it gave up.
    complete_ = true;
}

void DrawingLog::GiveUp() {
    Clear();
    // Frees the capacity reserved for a chunk, since nothing more is recorded.
    open_.commands.shrink_to_fit();
    complete_ = false;
}

bool DrawingLog::MakeRoom() {
    if (!complete_) return false;
    // At kMaxCommands calls (sealed plus open) the whole log is dropped rather than kept partly.
    if (Size() >= kMaxCommands) {
        GiveUp();
        return false;
    }
    // A full open chunk is sealed before the call, so the open chunk never exceeds kChunkCommands.
    if (open_.commands.size() >= kChunkCommands) SealOpenChunk();
    return true;
}

void DrawingLog::SealOpenChunk() {
    auto chunk = std::make_shared<Chunk>();
    chunk->previous = std::move(sealed_);
    chunk->calls = std::move(open_);
    sealedSize_ += chunk->calls.commands.size();
    sealed_ = std::move(chunk);
    open_ = Calls{};
    open_.commands.reserve(kChunkCommands);
}

void DrawingLog::Add(const DrawCommand& command) {
    if (MakeRoom()) open_.commands.push_back(command);
}

void DrawingLog::AddText(DrawCommand command, std::string text) {
    if (!MakeRoom()) return;
    // Text indexes are local to the chunk, since the texts move with its commands when sealed.
    command.extra = static_cast<std::uint32_t>(open_.texts.size());
    open_.texts.push_back(std::move(text));
    open_.commands.push_back(command);
}

void DrawingLog::Copy(const DrawingLog& source, int dx, int dy, int width, int height, int surfaceWidth,
                      int surfaceHeight) {
    if (dx == 0 && dy == 0 && width >= surfaceWidth && height >= surfaceHeight) {
        *this = source;
        return;
    }
    // A block from an incomplete snapshot could not be replayed, so this log gives up too.
    if (!source.complete_) {
        GiveUp();
        return;
    }
    if (!MakeRoom()) return;
    DrawCommand block;
    block.kind = DrawCommand::Kind::Block;
    block.a = dx;
    block.b = dy;
    block.c = width;
    block.d = height;
    block.extra = static_cast<std::uint32_t>(open_.blocks.size());
    // The snapshot is copied as a log, so it shares the source's sealed chunks.
    open_.blocks.push_back(std::make_shared<const DrawingLog>(source));
    open_.commands.push_back(block);
}

void DrawingLog::Replay(LogTarget& target) const {
    std::vector<const Chunk*> chunks;
    // The chain links newest to oldest, so it is gathered and then replayed in reverse.
    for (const Chunk* chunk = sealed_.get(); chunk != nullptr; chunk = chunk->previous.get()) chunks.push_back(chunk);
    for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) ReplayCalls((*chunk)->calls, target);
    ReplayCalls(open_, target);
}

void DrawingLog::ReplayCalls(const Calls& calls, LogTarget& target) {
    Surface& s = target.Drawing();
    for (const DrawCommand& command : calls.commands) {
        s.foreColor = command.pen.color;
        s.drawWidth = command.pen.width;
        s.drawStyle = command.pen.style;
        switch (command.kind) {
            case DrawCommand::Kind::Line: s.Line(command.a, command.b, command.c, command.d); break;
            case DrawCommand::Kind::Dot: s.PSet(command.a, command.b); break;
            case DrawCommand::Kind::Circle: s.Circle(command.a, command.b, command.c); break;
            case DrawCommand::Kind::Text:
                // The font is set only when it differs from the surface's.
                if (s.FontSize() != command.pen.fontSize) s.SetFontSize(command.pen.fontSize);
                s.currentX = command.a;
                s.currentY = command.b;
                s.Print(calls.texts[command.extra]);
                break;
            case DrawCommand::Kind::Glyph:
                s.StampGlyph(command.glyph, static_cast<int>(command.a), static_cast<int>(command.b));
                break;
            case DrawCommand::Kind::Block:
                // A block replays its snapshot, itself possibly holding blocks, between BeginBlock
                // and EndBlock.
                target.BeginBlock(command.a, command.b, command.c, command.d);
                calls.blocks[command.extra]->Replay(target);
                target.EndBlock();
                break;
        }
    }
}

}  // namespace qv
