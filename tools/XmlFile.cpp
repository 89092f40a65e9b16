/*
 * Loads and parses a file, and maps byte offsets to lines through a sorted list of line starts.
 */
#include "XmlFile.h"

#include <algorithm>
#include <utility>

#include "PackFile.h"

namespace content {

XmlFile::XmlFile(const std::filesystem::path& root, const std::string& name) {
    PackFile file = readPackFile(root, name);
    if (!file.bytes) {
        return;
    }
    text_ = std::move(*file.bytes);
    loaded_ = true;
    for (std::size_t at = text_.find('\n'); at != std::string::npos;
         at = text_.find('\n', at + 1)) {
        lineStarts_.push_back(static_cast<std::ptrdiff_t>(at + 1));
    }
    // load_buffer parses a copy, so text_ keeps the bytes that the offsets refer to.
    result_ = document_.load_buffer(text_.data(), text_.size());
}

int XmlFile::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) {
        return 0;
    }
    const std::ptrdiff_t within = std::min(offset, static_cast<std::ptrdiff_t>(text_.size()));
    const auto later = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), within);
    return 1 + static_cast<int>(later - lineStarts_.begin());
}

}  // namespace content
