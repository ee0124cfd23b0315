#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

// One element of a parsed document. It keeps its document alive, so it stays valid
// after the XmlDocument it came from is gone.
class XmlElement {
public:
    std::string name() const;
    // The first child element of that name, if any.
    std::optional<XmlElement> FirstChild(std::string_view name) const;
    // The element's whole text: the text of it and of its descendants in document order,
    // character references resolved, nothing trimmed.
    std::string Text() const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node_struct* node_;
};

// An XML document read from text that may come from anywhere. Only XML's own five
// entities and character references are expanded; a document type declaration is
// skipped, never fetched or applied. Documents above kMaxBytes are refused.
class XmlDocument {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // The document, or nothing with `why` saying what is wrong and where.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string& why);

    // The elements at a path of element names separated by "/", starting with the
    // document element's ("MoreGames/Game"), in document order. A path that is not a
    // list of names answers nothing, with a warning.
    std::vector<XmlElement> Select(std::string_view path) const;

private:
    explicit XmlDocument(std::shared_ptr<const pugi::xml_document> document) : document_(std::move(document)) {}

    std::shared_ptr<const pugi::xml_document> document_;
};

}  // namespace engine
