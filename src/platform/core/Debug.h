#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

/// The debug log. Lines go to stderr unless a Capture is alive (tests read them).
class Debug {
  public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);

    /// While alive, collects every line instead of printing it.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<LogEntry>& entries() const { return entries_; }
        bool Contains(const std::string& text) const;
        int Count(const std::string& text) const;
        void Clear() { entries_.clear(); }

      private:
        friend class Debug;
        std::vector<LogEntry> entries_;
        Capture* previous_ = nullptr;
    };

    /// Silences Info lines on stderr (headless demo runs); warnings still print.
    static void SetQuiet(bool quiet);

  private:
    static void Write(LogLevel level, const std::string& text);
};

}  // namespace platform
