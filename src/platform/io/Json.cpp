#include "platform/io/Json.h"

#include "platform/core/Log.h"

std::optional<JsonNode> Json::parse(const std::string& text, const std::string& what) {
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        JsonNode node = JsonNode::parse(text, limitDepth, true);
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

std::string Json::dump(const JsonNode& node) {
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
    if (node.is_number_integer()) return node.get<int>();
    if (node.is_number()) return static_cast<int>(node.get<double>());
    if (node.is_string()) {
        try {
            return std::stoi(node.get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

std::string Json::toString(const JsonNode& node, const std::string& fallback) {
    if (node.is_string()) return node.get<std::string>();
    if (node.is_number_integer()) return std::to_string(node.get<long long>());
    return fallback;
}
