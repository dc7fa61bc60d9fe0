/*
 * Opens the game services' leaderboards when the message "ShowBoard" reaches this button.
 */
#include "menus/LeaderBoardButton.h"

#include "platform/services/GameServices.h"

namespace soul {

void LeaderBoardButton::Messages(platform::MessageTable& t) {
    t.on("ShowBoard", &LeaderBoardButton::ShowBoard);
}

void LeaderBoardButton::ShowBoard() {
    platform::GameServices::Get().ShowLeaderboards();
}

}  // namespace soul
