#include "platform/services/LeaderboardOverlay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr vec4 kDim{0.0f, 0.0f, 0.02f, 0.82f};
// Opaque: the screen behind (a score, its buttons) must not show through the board.
constexpr vec4 kPanel{0.05f, 0.03f, 0.12f, 1.0f};
constexpr vec4 kButtonFace{0.06f, 0.2f, 0.26f, 1.0f};
constexpr vec4 kNeon{0.25f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr vec4 kPlain{0.85f, 0.85f, 0.95f, 1.0f};

// Both anchors meet at one point of the parent, such as (0.5, 1) for labels and (0.5, 0) for the
// close button, and the position is an offset from it.
RectTransform& Place(GameObject& obj, vec2 anchor, vec2 position, vec2 size) {
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// Labels hang from the top centre of their parent, so x is measured from the middle and a more
// negative y is further down.
Text& Label(GameObject& parent, const std::string& name, const std::string& str, vec2 position,
            vec2 size, int fontSize, vec4 color, TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject& obj = CreateGameObject(name, &parent.transform());
    Place(obj, vec2(0.5f, 1.0f), position, size);
    auto& t = obj.AddComponent<Text>();
    t.text = str;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    return t;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string DateOf(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A time whose year does not fit in tm gives an empty date instead of stopping the list. The
    // conversion is in UTC, so an entry shows the same day in every time zone.
    if (!gmtime_r(&t, &tm)) return "";
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace

LeaderboardOverlay& LeaderboardOverlay::Show(const std::vector<Leaderboard>& boards) {
    GameObject& root = CreateGameObject("LeaderboardOverlay");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 1000;  // above every game canvas
    auto& overlay = root.AddComponent<LeaderboardOverlay>();

    // The dim layer takes every press, so nothing behind the overlay reacts.
    GameObject& dim = CreateGameObject("Dim", &root.transform());
    dim.AddComponent<RectTransform>().StretchToParent();
    dim.AddComponent<Image>().color = kDim;

    GameObject& frame = CreateGameObject("Frame", &root.transform());
    Place(frame, vec2(0.5f), vec2(0.0f), vec2(912.0f, 872.0f));
    frame.AddComponent<Image>().color = kNeon * vec4(0.6f, 0.6f, 0.6f, 1.0f);
    GameObject& panel = CreateGameObject("Panel", &root.transform());
    Place(panel, vec2(0.5f), vec2(0.0f), vec2(900.0f, 860.0f));
    panel.AddComponent<Image>().color = kPanel;

    float y = -50.0f;
    for (const Leaderboard& board : boards) {
        Label(panel, "Title", board.name, vec2(0, y), vec2(800, 80), 64, kNeon);
        y -= 90.0f;
        if (board.entries.empty()) {
            Label(panel, "Empty", "No scores yet", vec2(0, y), vec2(800, 60), 40, kPlain);
            y -= 70.0f;
        }
        // Ranked within each group (a difficulty), the group of the best score first.
        std::vector<std::string> groups;
        for (const LeaderboardEntry& e : board.entries)
            if (std::find(groups.begin(), groups.end(), e.group) == groups.end())
                groups.push_back(e.group);
        int shown = 0;
        for (const std::string& group : groups) {
            if (shown == kRowsShown) break;
            if (!group.empty()) {
                Label(panel, "Group", Upper(group), vec2(0, y), vec2(800, 50), 34, kNeon);
                y -= 52.0f;
            }
            int rank = 0;
            for (const LeaderboardEntry& e : board.entries) {
                if (e.group != group) continue;
                if (shown == kRowsShown) break;
                ++rank;
                ++shown;
                const vec4 color = rank == 1 ? kGold : kPlain;
                Label(panel, "Rank", std::to_string(rank) + ".", vec2(-360, y), vec2(90, 50), 34,
                      color, TextAnchor::MiddleRight);
                Label(panel, "Score", std::to_string(e.score), vec2(-130, y), vec2(320, 50), 34,
                      color, TextAnchor::MiddleRight);
                Label(panel, "Date", DateOf(e.time), vec2(170, y), vec2(200, 50), 26, kPlain,
                      TextAnchor::MiddleLeft);
                Label(panel, "Reached", e.reached, vec2(350, y), vec2(180, 50), 26, kPlain,
                      TextAnchor::MiddleLeft);
                y -= 52.0f;
            }
        }
        y -= 30.0f;
    }

    GameObject& close = CreateGameObject("Close", &panel.transform());
    Place(close, vec2(0.5f, 0.0f), vec2(0.0f, 70.0f), vec2(320.0f, 90.0f));
    close.AddComponent<Image>().color = kButtonFace;
    Ref<LeaderboardOverlay> self(overlay);
    close.AddComponent<Button>().onClick.AddListener([self] {
        if (LeaderboardOverlay* o = self.get()) o->Close();
    });
    GameObject& closeLabel = CreateGameObject("Label", &close.transform());
    closeLabel.AddComponent<RectTransform>().StretchToParent();
    auto& t = closeLabel.AddComponent<Text>();
    t.text = "CLOSE";
    t.fontSize = 44;
    t.color = kNeon;
    return overlay;
}

void LeaderboardOverlay::Install(LocalGameServices& services) {
    // Replaces any presenter set before. Without one, the services write the boards to the log.
    services.SetPresenter([](const std::vector<Leaderboard>& boards) { Show(boards); });
}

void LeaderboardOverlay::Update() {
    if (Input::GetKeyDown(Key::Escape)) Close();
}

void LeaderboardOverlay::Close() {
    // The component sits on the root that Show created, so this targets the object that the whole
    // screen was built under.
    Destroy(gameObject());
}

}  // namespace platform
