/*
 * Copies the content pack into a scratch folder on construction and deletes it on destruction, so
 * changes made through it never reach the source pack.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// A private copy of the generated content pack that a test may break at will.
class ScratchPack {
public:
    // The name picks the folder, so two packs alive at once need different names.
    explicit ScratchPack(const std::string& name)
        : folder_(std::filesystem::path(VELMORA_SCRATCH_DIR) / name) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(VELMORA_CONTENT_DIR, folder_,
                              std::filesystem::copy_options::recursive);
    }
    ~ScratchPack() {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file(const std::string& name) const { return folder_ / "480" / name; }

    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so a later read sees the whole
        // text.
        std::ofstream(file(name), std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path folder_;
};
