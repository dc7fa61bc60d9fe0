#include "platform/core/Window.h"

namespace platform {

void Window::Apply(const WindowOptions& options) {
    options_ = options;
    if (backend_) backend_->ApplyOptions(options_);
}

bool Window::GetWindowedPlacement(WindowPlacement& out) {
    return backend_ && backend_->GetWindowedPlacement(out);
}

}  // namespace platform
