#pragma once

// The drawing calls made on a raster surface since it was last cleared, kept so that the same
// picture (curves, tool marks, shading, annotations) can be painted again on a vector back end
// at any size. A snapshot copied back over the whole surface (a preview wiped) replaces the log;
// one copied shifted (a pan drag, which clears the surface first) becomes a block: the
// snapshot's calls shifted and clipped to the rectangle the copy covered.
//
// The log holds at most kMaxCommands calls (about 40 MB); a surface drawn with more (a polar
// curve with a tiny step) gives up its log, and its picture is then painted from its pixels.
//
// Tools save and restore picPlot several times a run while every run adds its calls to the same
// log, so a copy must not cost what the log's whole history holds: calls are kept in sealed
// chunks that copies share, and only the open chunk (at most kChunkCommands calls) is copied.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "view/surface.h"

class QImage;

namespace qv {

struct PenState {
    std::uint32_t color = 0;
    int width = 1;
    DrawStyle style = DrawStyle::Solid;
    float fontSize = 8.25f;
};

class DrawingLog;

struct DrawCommand {
    enum class Kind : std::uint8_t { Line, Dot, Circle, Text, Glyph, Block };
    Kind kind = Kind::Line;
    Glyph glyph = Glyph::Pi;
    PenState pen;
    // Line: (a, b)-(c, d). Dot: (a, b). Circle: centre (a, b), radius c. Text, Glyph: top-left
    // (a, b). Block: the snapshot shifted by (a, b), clipped to c x d from (a, b).
    double a = 0, b = 0, c = 0, d = 0;
    std::uint32_t extra = 0;  // Text: index of the text; Block: index of the snapshot
};

// Where a log is painted again.
class LogTarget {
public:
    virtual ~LogTarget() = default;
    virtual Surface& Drawing() = 0;
    // A block: the snapshot shifted by (dx, dy), clipped to width x height from (dx, dy).
    virtual void BeginBlock(double dx, double dy, double width, double height) = 0;
    virtual void EndBlock() = 0;
    // A raster picture stretched over the whole surface, for what has no log.
    virtual void DrawImage(const QImage& image) = 0;
};

class DrawingLog {
public:
    static constexpr std::size_t kMaxCommands = 500000;
    static constexpr std::size_t kChunkCommands = 1024;

    DrawingLog() = default;
    DrawingLog(const DrawingLog&) = default;
    DrawingLog& operator=(const DrawingLog& other);
    ~DrawingLog();

    void Clear();
    // False once the log has given up (too many calls); then it records nothing until cleared.
    bool Complete() const { return complete_; }
    std::size_t Size() const { return sealedSize_ + open_.commands.size(); }

    void Add(const DrawCommand& command);
    void AddText(DrawCommand command, std::string text);

    // A copy of `source` placed at (dx, dy) over a width x height rectangle of a surface of
    // surfaceWidth x surfaceHeight: a copy covering the whole surface unshifted replaces the log.
    void Copy(const DrawingLog& source, int dx, int dy, int width, int height, int surfaceWidth, int surfaceHeight);

    void Replay(LogTarget& target) const;

private:
    // Calls with the texts and snapshots they name by index within the chunk.
    struct Calls {
        std::vector<DrawCommand> commands;
        std::vector<std::string> texts;
        std::vector<std::shared_ptr<const DrawingLog>> blocks;
    };
    // A full chunk, never changed again, after the chunks before it.
    struct Chunk {
        std::shared_ptr<Chunk> previous;
        Calls calls;
    };

    void GiveUp();
    // Whether a call can be added, the open chunk having room for it; gives up at the limit.
    bool MakeRoom();
    void SealOpenChunk();
    // Drops this log's hold on its sealed chunks one by one: a long chain released by the
    // chunks' own destructors would nest one call per chunk.
    void ReleaseSealed();
    static void ReplayCalls(const Calls& calls, LogTarget& target);

    std::shared_ptr<Chunk> sealed_;  // the newest sealed chunk, shared with copies: never changed
    std::size_t sealedSize_ = 0;
    Calls open_;
    bool complete_ = true;
};

}  // namespace qv
