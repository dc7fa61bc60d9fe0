/*
 * Hands the address to the platform and returns its answer.
 */
#include "menus/OpenUrl.h"

#include "platform/core/Application.h"

namespace soul {

bool OpenUrl::OpenWebsite(const std::string& url) {
    return platform::Application::OpenURL(url);
}

}  // namespace soul
