#include "run/WaveTally.h"

namespace soul {
namespace {

struct Counts {
    int started = 0;
    std::map<std::string, int> kinds;
    std::map<std::string, int> mutators;
    int atZero = 0;
    int elsewhere = 0;
};

Counts& counts() {
    static Counts c;
    return c;
}

std::string List(const std::map<std::string, int>& m) {
    std::string out;
    for (const auto& [name, n] : m)
        out += (out.empty() ? "" : ", ") + name + " " + std::to_string(n);
    return out;
}

}  // namespace

void WaveTally::WaveStarted(const std::string& kind) {
    ++counts().started;
    ++counts().kinds[kind];
}

void WaveTally::MutatorStarted(const std::string& name) {
    ++counts().mutators[name];
}

void WaveTally::WaveEnded(int enemyCounter) {
    if (enemyCounter == 0) {
        ++counts().atZero;
    } else {
        ++counts().elsewhere;
    }
}

void WaveTally::Reset() {
    counts() = Counts{};
}

int WaveTally::wavesStarted() {
    return counts().started;
}
const std::map<std::string, int>& WaveTally::waveKinds() {
    return counts().kinds;
}
const std::map<std::string, int>& WaveTally::mutators() {
    return counts().mutators;
}
int WaveTally::endsAtZero() {
    return counts().atZero;
}
int WaveTally::endsElsewhere() {
    return counts().elsewhere;
}

std::string WaveTally::Line() {
    const Counts& c = counts();
    std::string line = "waves started " + std::to_string(c.started);
    if (!c.kinds.empty()) line += " (" + List(c.kinds) + ")";
    line += ", wave ends with the register at 0: " + std::to_string(c.atZero) + " of " +
            std::to_string(c.atZero + c.elsewhere);
    line += ", mutators: " + (c.mutators.empty() ? std::string("none") : List(c.mutators));
    return line;
}

}  // namespace soul
