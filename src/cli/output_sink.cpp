/*
 * Characters collect in the sink's buffer, and Drain writes them to the descriptor when the buffer
 * is full (overflow) or on a flush (sync). After the first failed write, error_ stays set and
 * every later Drain discards its data.
 */
#include "cli/output_sink.h"

#include <unistd.h>

#include <cerrno>

namespace qv::cli {

bool OutputSink::Drain() {
    const char* next = pbase();
    while (error_ == 0 && next < pptr()) {
        const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 is recorded as EIO, so the loop cannot spin without making
            // progress.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        next += n;
    }
    // What could not be written is dropped: the stream is failed from here on.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

OutputSink::int_type OutputSink::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int OutputSink::sync() { return Drain() ? 0 : -1; }

}  // namespace qv::cli
