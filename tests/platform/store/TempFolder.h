/*
 * Gives a test its own directory on the real file system, with helpers to read, write and list
 * files by bare name. The directory lives exactly as long as the object, so stores that use it
 * should be destroyed first.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace soul::test {

/// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // same string then holds the real path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "soul-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing, which would end the
        // program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    std::string Read(const std::string& name) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(*this / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(*this / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(*this / name); }
    /// Names in the folder that start with `prefix`, sorted.
    std::vector<std::string> Files(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            const std::string name = e.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        // Directory order is unspecified; sorting lets tests compare whole lists.
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string path_;
};

}  // namespace soul::test
