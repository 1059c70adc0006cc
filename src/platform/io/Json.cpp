/*
 * Turns text into nlohmann trees and reads plain values back out of them. Malformed or too deeply
 * nested text ends in a log line and an empty result, not an exception. parseData() sits on
 * parse() and adds a small memory of recent texts for each thread. The converters test a node's
 * type before reading it, so an unsuitable one gives the caller's fallback.
 */
#include "platform/io/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/core/Log.h"

std::optional<JsonNode> Json::parse(const std::string& text, const std::string& what) {
    bool tooDeep = false;
    // Returning false only discards a value, and the flag stays set, so everything after the first
    // too-deep value is dropped as well. A number inside 65 nested arrays arrives at depth 65 and
    // sets it.
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        JsonNode node = JsonNode::parse(text, limitDepth, true);
        // Discarding is no parse error and throws nothing, so the flag has to be checked here.
        if (tooDeep) {
            Log::warning("Rejected " + what + ": nested deeper than " + std::to_string(maxDepth));
            return std::nullopt;
        }
        return node;
    } catch (const nlohmann::json::exception& e) {
        Log::warning("Invalid " + what + ": " + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const JsonNode> Json::parseData(const std::string& text, const std::string& what) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const JsonNode> tree;
    };
    constexpr std::size_t remembered = 8;
    // One list per thread, so no lock is needed.
    thread_local std::vector<Parsed> recent;  // newest last
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (it->text == text) {
            // A hit moves to the back: a, b, c with a hit on a becomes b, c, a. The front is thus
            // the least recently used entry, the one evicted below.
            std::rotate(it, it + 1, recent.end());
            return recent.back().tree;
        }
    auto node = parse(text, what);
    // Failures are not remembered; the same bad text is parsed and logged again.
    if (!node) return nullptr;
    if (recent.size() == remembered) recent.erase(recent.begin());
    recent.push_back({text, std::make_shared<const JsonNode>(std::move(*node))});
    return recent.back().tree;
}

std::string Json::dump(const JsonNode& node) {
    // Invalid UTF-8 is written as the replacement character; the default handler would throw.
    return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::dump(const OrderedJsonNode& node) {
    return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<JsonNode> Json::elements(const JsonNode& node) {
    std::vector<JsonNode> out;
    if (node.is_array() || node.is_object())
        for (auto& el : node) out.push_back(el);
    return out;
}

int Json::toInt(const JsonNode& node, int fallback) {
    constexpr long long low = std::numeric_limits<int>::min();
    constexpr long long high = std::numeric_limits<int>::max();
    // Out-of-range numbers saturate: converting 1e300 or 2^40 to int as is would be undefined.
    if (node.is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(node.get<std::uint64_t>(), high));
    if (node.is_number_integer()) return static_cast<int>(std::clamp<long long>(node.get<long long>(), low, high));
    if (node.is_number_float()) {
        const double v = node.get<double>();
        // std::clamp passes NaN through, and converting it to int is undefined.
        if (std::isnan(v)) return fallback;
        return static_cast<int>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
    }
    if (node.is_string()) {
        // Leading blanks and trailing text are tolerated as std::stoi does; no digits is the fallback.
        const std::string& text = node.get_ref<const std::string&>();
        char* end = nullptr;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (end == text.c_str()) return fallback;
        // strtoll itself saturates at the long long range, so longer digit strings also end at an
        // int limit. "12px" gives 12, "4000000000" gives 2147483647.
        return static_cast<int>(std::clamp<long long>(v, low, high));
    }
    return fallback;
}

std::string Json::toString(const JsonNode& node, const std::string& fallback) {
    if (node.is_string()) return node.get<std::string>();
    if (node.is_number_integer()) return std::to_string(node.get<long long>());
    return fallback;
}
