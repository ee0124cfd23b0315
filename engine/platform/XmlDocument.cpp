/*
 * Parses XML text with pugixml into one tree and hands out handles to its elements. Select splits
 * a path into names and narrows a list of nodes one level per name; each element it returns pairs
 * a raw node pointer with a share of the tree that owns the node. FirstChild passes that share on,
 * and no function here changes the tree once Parse has built it.
 */
#include "engine/platform/XmlDocument.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Whitespace, the path separator and what would make a path an expression rather than
// a list of names.
constexpr std::string_view kNotInNames = " \t\r\n/[]()@*=!'\"<>|,$";

// The names along the path, or nothing when a part is not a name.
std::optional<std::vector<std::string_view>> NamesOf(std::string_view path) {
    // One leading slash is optional, so "/A/B" and "A/B" name the same elements. A further empty
    // part, as in "//A", "A/" or an empty path, yields nothing.
    if (path.starts_with('/')) path.remove_prefix(1);
    // The names are views into the caller's path, so they must not outlive it.
    std::vector<std::string_view> names;
    for (;;) {
        const std::size_t end = path.find('/');
        const std::string_view name = path.substr(0, end);
        if (name.empty() || name.find_first_of(kNotInNames) != std::string_view::npos) return std::nullopt;
        names.push_back(name);
        if (end == std::string_view::npos) return names;
        path.remove_prefix(end + 1);
    }
}

// The element children of `parent` named `name`, appended in order.
void AppendChildren(pugi::xml_node parent, std::string_view name, std::vector<pugi::xml_node>& into) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && name == child.name()) into.push_back(child);
}

}  // namespace

std::string XmlElement::name() const { return pugi::xml_node(node_).name(); }

std::optional<XmlElement> XmlElement::FirstChild(std::string_view name) const {
    for (pugi::xml_node child = pugi::xml_node(node_).first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && name == child.name())
            return XmlElement(document_, child.internal_object());
    return std::nullopt;
}

std::string XmlElement::Text() const {
    // A walk without recursion, so no depth of nesting can exhaust the stack.
    const pugi::xml_node top(node_);
    // For <a>x<b>y</b>z</a> the walk takes x, steps into b for y, climbs back to b, moves on to z
    // and climbs to a, giving "xyz".
    std::string text;
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        // Back at the top the walk must end here; its next sibling lies outside the element.
        if (node == top) break;
        node = node.next_sibling();
    }
    return text;
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string& why) {
    if (text.size() > kMaxBytes) {
        why = "the document is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    // load_buffer parses its own copy, so the caller's text may go once Parse returns.
    auto document = std::make_shared<pugi::xml_document>();
    // Whitespace-only text is kept, as every text is, untrimmed.
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        why = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return std::nullopt;
    }
    // Removes a reason left in the string by an earlier failure.
    why.clear();
    return XmlDocument(std::move(document));
}

std::vector<XmlElement> XmlDocument::Select(std::string_view path) const {
    std::vector<XmlElement> selected;
    const std::optional<std::vector<std::string_view>> names = NamesOf(path);
    if (!names) {
        Log::Warning("XML path \"" + std::string(path) + "\" is not a list of element names; it selects nothing");
        return selected;
    }
    // Starting from the document node makes the first name match the document element itself. A
    // name without a match empties the level, and the result is then empty without a warning.
    std::vector<pugi::xml_node> level{*document_};
    std::vector<pugi::xml_node> next;
    for (const std::string_view name : *names) {
        next.clear();
        for (const pugi::xml_node node : level) AppendChildren(node, name, next);
        level.swap(next);
    }
    selected.reserve(level.size());
    for (const pugi::xml_node node : level) selected.push_back(XmlElement(document_, node.internal_object()));
    return selected;
}

}  // namespace engine
