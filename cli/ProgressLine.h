#pragma once
// The progress line on stderr: records so far and records per second.
#include <chrono>
#include <string>

#include "cli/Arguments.h"

namespace tabulon::cli {

class TProgressLine {
public:
    // Shown when Mode is On, or Auto and stderr is a terminal.
    TProgressLine(TProgressMode Mode, std::string Label);
    // Reports Count records; redraws at most a few times a second.
    void Update(long long Count);
    // The last state, ending the line; Outcome ("stopped", "failed") is added when given.
    void Finish(long long Count, const std::string& Outcome = std::string());

private:
    void Show(const std::string& Text, bool Final);
    bool FEnabled;
    bool FTerminal;
    std::string FLabel;
    std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FShown;
};

}  // namespace tabulon::cli
