#pragma once

namespace soul {

/// The program's exit codes, as --help and the README list them.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,        // anything not listed below (a system fault, a bug)
    kExitUsage = 2,          // a bad option or value, an unknown scene
    kExitContent = 3,        // a content fault found at start-up
    kExitSaveInUse = 4,      // another copy holds the save folder, or it cannot be locked
    kExitNoWindow = 5,       // no window can be shown here
    kExitCannotWrite = 6,    // --screenshot, --export-sounds or --record could not write
    kExitBadReplay = 7,      // --replay: the file cannot be read, is damaged or another version's
    kExitReplayDiffers = 8,  // --replay ran, but did not end in the recorded state
    kExitSaveFailed = 9,     // the run ended, but its last save did not reach the disk
    kExitSignalBase = 128,   // + the signal's number: ended by SIGINT or SIGTERM, after saving
};

}  // namespace soul
