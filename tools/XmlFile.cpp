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
    result_ = document_.load_buffer(text_.data(), text_.size());
}

int XmlFile::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) {
        return 0;
    }
    const auto end = text_.begin() + std::min(offset, static_cast<std::ptrdiff_t>(text_.size()));
    return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
}

}  // namespace content
