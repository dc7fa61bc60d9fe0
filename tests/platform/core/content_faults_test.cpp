/*
 * Checks how ContentFaults gathers problems into one report, and how JsonFields adds to it when a
 * value doesn't fit the variable it is read into.
 */
#include <gtest/gtest.h>

#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace {

using nlohmann::json;
using platform::ContentError;
using platform::ContentFaults;
using platform::JsonFields;

// Turns the exception back into text; an empty string means that nothing was thrown.
std::string Report(const ContentFaults& faults) {
    try {
        faults.ThrowIfAny();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(ContentFaultsTest, ReportsOfSeveralChecksMergeIntoOneList) {
    ContentFaults first;
    first.Add({"a.json", "entry 'x'", "field"}, "must be above 0");
    // Empty parts of the location are left out of the line, separators included.
    first.Add({"a.json", "", ""}, "cannot be read");
    ContentFaults all;
    // Merging drops the first report's heading, so the result has a single one. Text without that
    // heading is taken as one entry.
    all.AddReport(Report(first));
    all.AddReport("a message of its own");
    EXPECT_EQ(Report(all),
              "content faults:\n"
              "  a.json: entry 'x': field: must be above 0\n"
              "  a.json: cannot be read\n"
              "  a message of its own");
    EXPECT_EQ(Report(ContentFaults()), "");
}

TEST(ContentFaultsTest, FieldsOutsideTheirTypeAreFaultsNotSurprises) {
    // 3000000000 is above the int maximum of 2147483647, and 1e300 is beyond the range of float.
    // Both are valid JSON numbers, so the target type decides.
    const json obj = json::parse(R"({"big": 3000000000, "huge": 1e300, "neg": -1, "n": 2.5,
        "list": [1, 2], "text": 4})");
    ContentFaults faults;
    JsonFields r(obj, {"t.json", "thing 1", ""}, faults,
                 {"big", "huge", "neg", "n", "list", "text", "absent"});
    int big = 7;
    float huge = 1.0f;
    uint32_t neg = 3;
    int n = 0;
    platform::vec3 list(0.0f);
    std::string text = "kept";
    EXPECT_FALSE(r.Get("big", big));
    EXPECT_FALSE(r.Get("huge", huge));
    EXPECT_FALSE(r.Get("neg", neg));
    EXPECT_FALSE(r.Get("n", n));
    EXPECT_FALSE(r.Get("list", list));
    EXPECT_FALSE(r.Get("text", text));
    // An absent optional field gives false but no fault, which is why seven reads produce six
    // lines.
    EXPECT_FALSE(r.Optional("absent", n));
    // A failed read leaves the variable as it was.
    EXPECT_EQ(big, 7);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(Report(faults),
              "content faults:\n"
              "  t.json: thing 1: big: must be a whole number\n"
              "  t.json: thing 1: huge: must be a number\n"
              "  t.json: thing 1: neg: must be a whole number, 0 or more\n"
              "  t.json: thing 1: n: must be a whole number\n"
              "  t.json: thing 1: list: must be a list of 3 numbers\n"
              "  t.json: thing 1: text: must be text");
}

}  // namespace
