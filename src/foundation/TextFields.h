#pragma once
#include <string>
#include <vector>

/// The fields of a save text joined by `separator` ("1,1,0", "20261224_3_5"): every field, empty ones
/// included, so a position in the list is a position in the text.
inline std::vector<std::string> splitFields(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}
