#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

// A content XML file parsed the way the game parses it, keeping what is needed to turn a
// node's byte offset into a line number for problem reports.
class XmlFile {
public:
    // Reads (the game's way, see PackFile.h) and parses the file `name` under the resource
    // directory `root`; loaded() is false when the game would not read it at all.
    XmlFile(const std::filesystem::path& root, const std::string& name);

    bool loaded() const { return loaded_; }
    const pugi::xml_parse_result& parseResult() const { return result_; }
    const pugi::xml_document& document() const { return document_; }

    // 1-based line of a byte offset into the file, or of a node's start; 0 for no offset.
    int lineAt(std::ptrdiff_t offset) const;
    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

private:
    bool loaded_ = false;
    std::string text_;
    // Where each line after the first starts: a level of many objects asks for a line per
    // object, so the file is scanned once, not once per question.
    std::vector<std::ptrdiff_t> lineStarts_;
    pugi::xml_document document_;
    pugi::xml_parse_result result_;
};

}  // namespace content
