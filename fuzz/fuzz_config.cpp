// Bytes as a downloaded configuration document: the document reader over every value the
// game reads from it, and the list parser over the same bytes as one attribute text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promo/BriskoXMLReader.h"
#include "promo/ConfigDocument.h"

namespace {

template <class List>
void CheckList(const List& list) {
    // A list that was taken has at least one entry, and only finite ones.
    if (!list) return;
    if (list->empty()) std::abort();
    for (const auto v : *list) {
        if (!std::isfinite(static_cast<double>(v))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckList(game::ParseNumberList(text));
    CheckList(game::ParseIntegerList(text));
    if (const auto n = game::ParseConfigNumber(text); n && !std::isfinite(*n)) std::abort();

    game::ConfigDocument doc;
    std::string error;
    if (doc.Load(text, error)) {
        game::BriskoXMLReader reader;
        reader.ReadValues(doc);
        if (!std::isfinite(reader.LC_delay) || !std::isfinite(reader.LF_Delay)) std::abort();
        if (!reader.AdsOrderValue.empty() && reader.adsOrderData.empty()) std::abort();
    }
    return 0;
}
