// A sim script's bytes through the reader, and every word of every line through each of the
// argument readers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::ScriptReader reader(in);
    std::string line;
    try {
        while (reader.Next(line)) {
            std::istringstream words(line);
            for (std::string w; words >> w;) {
                // The unary plus turns each captureless lambda into a plain function pointer.
                // Without it the four would have different types and the braced list could not be
                // deduced.
                for (auto parse : {+[](const std::string& s) { app::script::Seconds(s); },
                                   +[](const std::string& s) { app::script::Frames(s); },
                                   +[](const std::string& s) { app::script::Integer(s); },
                                   +[](const std::string& s) { app::script::Pixel(s); }}) {
                    // Each call has its own catch, so a word that Seconds refuses still reaches
                    // Frames, Integer and Pixel.
                    try {
                        parse(w);
                    } catch (const app::ScriptError&) {
                    }
                }
                // This call is outside the inner try: a ScriptError from here would end the whole
                // input, as one from Next does.
                app::script::Shown(w);
            }
        }
    } catch (const app::ScriptError&) {
    }
    return 0;
}
