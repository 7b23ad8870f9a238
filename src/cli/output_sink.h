#pragma once

// Standard output as the calculator writes it: buffered, and remembering why a write failed, so
// that a full disk or a closed pipe is reported with its reason instead of ending as a success.

#include <array>
#include <streambuf>

namespace qv::cli {

class OutputSink : public std::streambuf {
public:
    explicit OutputSink(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

    // The errno of the first write that failed, 0 while every write worked.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 65536> buffer_{};
};

}  // namespace qv::cli
