#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

/// Every fault a start-up check finds in the content files, each naming its file, entry and
/// field, thrown together as one ContentError so that a designer sees them all at once.
class ContentFaults {
  public:
    /// Where a value sits: "weapons.json: weapon 'shotgun': stats[2].rateOfFire".
    struct Place {
        std::string file;
        std::string entry;  // empty for the file as a whole
        std::string field;  // path inside the entry: "filter.cutoffHz", "tones[1]"

        /// The same file, another entry.
        Place Entry(const std::string& name) const { return {file, name, ""}; }
        /// "kind 'name'", or "kind n" (counted from 1) when the entry has no usable name.
        Place Entry(const std::string& kind, const std::string& name, size_t index) const;
        Place Field(const std::string& name) const;
        Place Item(size_t index) const;
        std::string str() const;
    };

    void Add(const Place& at, const std::string& problem);
    /// A fault that another check reported whole (its own ContentError).
    void AddReport(const std::string& report);
    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    /// Throws one ContentError listing every fault, when there is any.
    void ThrowIfAny() const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace platform
