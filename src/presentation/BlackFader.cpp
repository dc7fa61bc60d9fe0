/*
 * Sets the animator's fade-in trigger once at Start; without an animator nothing happens.
 */
#include "presentation/BlackFader.h"

namespace soul {

void BlackFader::Start() {
    if (fadeAnim) fadeAnim->SetTrigger("fadeIn");
}

}  // namespace soul
