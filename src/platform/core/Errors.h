#pragma once

#include <stdexcept>
#include <string>

namespace platform {

/// A content fault found at start-up or by a lookup: a scene, component, pool,
/// sound or table entry that code asks for and the content lacks.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
