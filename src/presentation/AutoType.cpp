/*
 * Types a label's text out letter by letter behind a blinking underscore. Start takes the label's
 * text as the message and launches TypeText, which changes only messageDisplayed; Update writes
 * that and the cursor to the label each frame.
 */
#include "presentation/AutoType.h"

namespace soul {

using namespace platform;

void AutoType::Start() {
    instance = this;
    if (!thisText) thisText = GetComponent<Text>();
    if (thisText) {
        message = thisText->text;
        thisText->text.clear();
    }
    StartRoutine(TypeText());
}

void AutoType::OnDestroy() {
    // A newer instance may have taken over; it must stay registered.
    if (instance.get() == this) instance.reset();
}

Routine AutoType::TypeText() {
    for (const char letter : message) {
        // An opening brace clears the page and a dollar sign breaks the line; neither is shown.
        if (letter == '{') {
            co_await WaitForSeconds(kPageWait);
            messageDisplayed.clear();
            co_await WaitForSeconds(kAfterPageWait);
        } else if (letter == '$') {
            co_await WaitForSeconds(breakPause);
            messageDisplayed += '\n';
        } else {
            messageDisplayed += letter;
            co_await WaitForSeconds(letterPause);
        }
    }
}

void AutoType::Update() {
    underscoreCounter += Time::deltaTime;
    if (underscoreCounter >= 1.0f) {
        underscoreCounter = 0.0f;
    } else {
        underscore = underscoreCounter < 0.5f ? " " : "_";
    }
    if (thisText) thisText->text = messageDisplayed + underscore;
}

}  // namespace soul
