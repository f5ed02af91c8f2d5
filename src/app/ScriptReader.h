#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace app {

// A fault in a sim script: the message, without the line number.
struct ScriptError {
    std::string message;
};

// Reads a sim script one command line at a time, with bounds: a line is at most kMaxLine
// bytes and holds no NUL byte (else ScriptError), so that a script such as /dev/zero ends at
// once instead of filling memory. Comments (from '#') and a trailing '\r' are removed; blank
// lines are skipped.
class ScriptReader {
  public:
    static constexpr std::size_t kMaxLine = 64 * 1024;

    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next command line into `line`; false at the end of the input.
    bool Next(std::string& line);
    // The number of the line last read, from 1.
    int number() const { return number_; }

  private:
    std::istream& in_;
    int number_ = 0;
};

// The arguments of commands, each checked whole; ScriptError names what was expected.
namespace script {
constexpr double kMaxSeconds = 86400;                             // wait: a day at most
constexpr long kMaxFrames = static_cast<long>(kMaxSeconds) * 60;  // frames: as many
double Seconds(const std::string& word, double max = kMaxSeconds);
long Frames(const std::string& word);
// A pixel coordinate: 0 to 100000.
int Pixel(const std::string& word);
int Integer(const std::string& word);
// The word as it may be shown in a message: control bytes and quotes escaped.
std::string Shown(std::string_view word);
}  // namespace script

}  // namespace app
