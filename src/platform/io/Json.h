#pragma once
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>

using JsonNode = nlohmann::json;
/// Keeps members in insertion order; for lines people and scripts read (dumps, results).
using OrderedJsonNode = nlohmann::ordered_json;

/// JSON reading for resources, saves and outside input. Parsing rejects nesting deeper than 64,
/// since nlohmann's dump() would overflow the stack on deep input.
class Json {
public:
    static constexpr int maxDepth = 64;
    /// The parsed node, or nullopt (with a log line naming `what`) when the text is not valid.
    static std::optional<JsonNode> parse(const std::string& text, const std::string& what = "json");
    /// parse() for the game's data files, which every scene that reads them reads again: the last
    /// few texts are remembered with their tree, and the same text gives the same shared tree.
    /// Null when the text is not valid.
    static std::shared_ptr<const JsonNode> parseData(const std::string& text, const std::string& what);
    /// Compact text form.
    static std::string dump(const JsonNode& node);
    static std::string dump(const OrderedJsonNode& node);
    /// Members of an object or elements of an array, in order; empty for anything else.
    static std::vector<JsonNode> elements(const JsonNode& node);
    /// Reads an int from a number or a decimal string; `fallback` otherwise (also for NaN and a
    /// string without digits). Values beyond the int range saturate at its ends.
    static int toInt(const JsonNode& node, int fallback = 0);
    static std::string toString(const JsonNode& node, const std::string& fallback = "");
};
