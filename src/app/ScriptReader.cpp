/*
 * Reads a script line by line and converts the words of its commands to numbers. Both halves throw
 * ScriptError without a position, which the catcher can take from number().
 */
#include "app/ScriptReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

bool ScriptReader::Next(std::string& line) {
    for (;;) {
        line.clear();
        // Counted before reading, so the number is already right when this line throws; skipped
        // lines count too.
        ++number_;
        bool any = false;
        for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
            any = true;
            if (c == '\n') break;
            if (c == '\0') throw ScriptError{"a NUL byte in the line"};
            // Checked before appending: 65536 bytes are accepted and the next one throws, the
            // newline not counted.
            if (line.size() == kMaxLine) {
                throw ScriptError{"the line is longer than " + std::to_string(kMaxLine / 1024) +
                                  " KiB"};
            }
            line.push_back(static_cast<char>(c));
        }
        // Tells the end of input from an empty line; a last line without a newline is still
        // returned.
        if (!any) return false;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
    }
}

namespace script {

double Seconds(const std::string& word, double max) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // Text left after the number fails, as in "5s". strtod also accepts "inf" and "nan", hence the
    // finite test.
    if (word.empty() || *end || !std::isfinite(v) || v < 0 || v > max) {
        char range[64];
        std::snprintf(range, sizeof range, "%.0f", max);
        throw ScriptError{"expected a number of seconds from 0 to " + std::string(range) +
                          ", got \"" + Shown(word) + "\""};
    }
    return v;
}

long Frames(const std::string& word) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good word.
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || errno == ERANGE || v < 0 || v > kMaxFrames) {
        throw ScriptError{"expected a whole number of frames from 0 to " +
                          std::to_string(kMaxFrames) + ", got \"" + Shown(word) + "\""};
    }
    return v;
}

int Integer(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        throw ScriptError{"expected an integer, got \"" + Shown(word) + "\""};
    return static_cast<int>(v);
}

int Pixel(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || errno == ERANGE || v < 0 || v > 100000)
        throw ScriptError{"expected a pixel from 0 to 100000, got \"" + Shown(word) + "\""};
    return static_cast<int>(v);
}

std::string Shown(std::string_view word) {
    std::string shown;
    for (const char ch : word) {
        // Where char is signed, UTF-8 bytes would be negative and fall below 0x20; unsigned, they
        // pass through unescaped.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += ch;
        }
    }
    return shown;
}

}  // namespace script

}  // namespace app
