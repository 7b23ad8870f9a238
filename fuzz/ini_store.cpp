// The document store reads any bytes as an INI text and edits it in place: a value written
// reads back (blanks at its ends dropped, cut at the read limit), writing it again changes no
// byte, every other key keeps its value, and a refused write leaves the file as it was. The read
// cache gives the same answers and writes the same bytes as the plain reads and writes.
//
// The file lies in a memory file system when there is one, so each write costs microseconds.

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "document/ini_store.h"
#include "fuzz_check.h"

namespace {

using qv::fuzz::Check;

constexpr std::size_t kReadLimit = 254;
constexpr std::string_view kMissing = "\x01missing";

const std::string& FilePath() {
    static const std::string path = [] {
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(folder) + "/quorvanta-fuzz-ini-" + std::to_string(getpid()) + ".ini";
    }();
    return path;
}

void WriteFile(const std::string& bytes) { std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << bytes; }

std::string ReadFile() {
    std::ifstream file(FilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trimmed(a);
    b = Trimmed(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// What a read gives back of a value written on one line.
std::string Expected(std::string value) {
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return std::string(Trimmed(value));
}

void CheckReadBack(const std::string& section, const std::string& key, const std::string& value) {
    const std::string read = qv::ReadIniValue(FilePath(), section, key, kMissing);
    const std::string expected = Expected(value);
    if (expected.size() <= kReadLimit) {
        Check(read == expected, "ReadIniValue", "another value than the one written");
    } else {
        Check(read.size() <= kReadLimit && expected.starts_with(read) && read.size() + 4 >= kReadLimit,
              "ReadIniValue", "a long value cut at the wrong place");
    }
}

struct Edit {
    std::string section, key, value, otherSection, otherKey;
};

// What the plain functions answered and wrote.
struct Answers {
    std::string otherBefore;
    bool written = false;
    std::string bytes;
    std::string valueAfter;
    std::string otherAfter;
};

Answers CheckPlainFunctions(const Edit& e, const std::string& content) {
    Answers a;
    a.otherBefore = qv::ReadIniValue(FilePath(), e.otherSection, e.otherKey, kMissing);
    a.written = qv::WriteIniValue(FilePath(), e.section, e.key, e.value);
    a.bytes = ReadFile();
    a.valueAfter = qv::ReadIniValue(FilePath(), e.section, e.key, kMissing);
    a.otherAfter = qv::ReadIniValue(FilePath(), e.otherSection, e.otherKey, kMissing);
    if (!a.written) {
        Check(a.bytes == content, "a refused WriteIniValue", "a changed file");
        return a;
    }
    CheckReadBack(e.section, e.key, e.value);
    Check(qv::WriteIniValue(FilePath(), e.section, e.key, e.value) && ReadFile() == a.bytes, "WriteIniValue",
          "other bytes when the same value was written again");
    if (!SameName(e.section, e.otherSection) || !SameName(e.key, e.otherKey)) {
        Check(a.otherAfter == a.otherBefore, "WriteIniValue", "a changed value of another key");
    }
    return a;
}

// The cache starts on the original file, so that only its own writes change the file under it.
void CheckCacheAgrees(const Edit& e, const Answers& plain) {
    qv::IniReadCache cache(FilePath());
    Check(cache.Read(e.otherSection, e.otherKey, kMissing) == plain.otherBefore, "IniReadCache::Read",
          "another value than ReadIniValue");
    Check(cache.Write(e.section, e.key, e.value) == plain.written && ReadFile() == plain.bytes,
          "IniReadCache::Write", "another outcome than WriteIniValue");
    Check(cache.Read(e.section, e.key, kMissing) == plain.valueAfter, "IniReadCache::Read after a write",
          "another value than ReadIniValue");
    Check(cache.Read(e.otherSection, e.otherKey, kMissing) == plain.otherAfter, "IniReadCache::Read after a write",
          "another value of another key than ReadIniValue");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Edit e;
    e.section = in.ConsumeRandomLengthString(24);
    e.key = in.ConsumeRandomLengthString(24);
    e.value = in.ConsumeRandomLengthString(300);
    e.otherSection = in.ConsumeRandomLengthString(24);
    e.otherKey = in.ConsumeRandomLengthString(24);
    const std::string content = in.ConsumeRemainingBytesAsString();
    WriteFile(content);
    const Answers plain = CheckPlainFunctions(e, content);
    WriteFile(content);
    CheckCacheAgrees(e, plain);
    return 0;
}
