/*
 * Builds readable fault locations step by step and gathers fault lines until ThrowIfAny raises
 * them as one error. That error's text has the form AddReport takes apart, so nested checks merge
 * into one flat list.
 */
#include "platform/core/ContentFaults.h"

#include "platform/core/Errors.h"

namespace platform {

namespace {
constexpr const char* kHeading = "content faults:";
}

ContentFaults::Place ContentFaults::Place::Entry(const std::string& kind, const std::string& name,
                                                 size_t index) const {
    // The index counts from 0 but is shown from 1: kind "weapon" with no name at index 2 reads
    // "weapon 3".
    return Entry(name.empty() ? kind + " " + std::to_string(index + 1) : kind + " '" + name + "'");
}

ContentFaults::Place ContentFaults::Place::Field(const std::string& name) const {
    // Field "rateOfFire" under "stats[2]" gives "stats[2].rateOfFire"; at the top of an entry no
    // dot is added.
    return {file, entry, field.empty() ? name : field + "." + name};
}

ContentFaults::Place ContentFaults::Place::Item(size_t index) const {
    return {file, entry, field + "[" + std::to_string(index) + "]"};
}

std::string ContentFaults::Place::str() const {
    std::string s = file;
    for (const std::string* part : {&entry, &field}) {
        if (part->empty()) continue;
        s += (s.empty() ? "" : ": ") + *part;
    }
    return s;
}

void ContentFaults::Add(const Place& at, const std::string& problem) {
    const std::string where = at.str();
    lines_.push_back(where.empty() ? problem : where + ": " + problem);
}

void ContentFaults::AddReport(const std::string& report) {
    // A report of this collector's own form is taken line by line, without its heading.
    size_t at = 0;
    if (report.rfind(kHeading, 0) == 0) at = report.find('\n');
    // A heading with no line after it carries no faults.
    if (at == std::string::npos) return;
    while (at < report.size()) {
        // After the first step `at` sits on a newline, so the search starts one past it; otherwise
        // it would find the same one forever. The leading newline and indent are trimmed below,
        // and blank lines vanish.
        const size_t end = report.find('\n', at + 1);
        std::string line = report.substr(at, end == std::string::npos ? end : end - at);
        const size_t text = line.find_first_not_of("\n ");
        if (text != std::string::npos) lines_.push_back(line.substr(text));
        if (end == std::string::npos) break;
        at = end;
    }
}

void ContentFaults::ThrowIfAny() const {
    if (lines_.empty()) return;
    std::string text = kHeading;
    for (const std::string& line : lines_) text += "\n  " + line;
    throw ContentError(text);
}

}  // namespace platform
