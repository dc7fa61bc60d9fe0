/*
 * Hands the button press to StartGame without loading or saving anything first.
 */
#include "state/Continue.h"

#include "state/GameStart.h"

namespace soul {

void Continue::ContinueButton() {
    StartGame();
}

}  // namespace soul
