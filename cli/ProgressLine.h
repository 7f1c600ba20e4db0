#pragma once
// The progress line on stderr: records so far, records per second and time
// elapsed; with a known record count also the percentage and the time left.
// A pass that measures or counts before writing shows its own records.
#include <chrono>
#include <optional>
#include <string>

#include "cli/Arguments.h"

namespace tabulon::cli {

class TProgressLine {
public:
    // Shown when Mode is On, or Auto and stderr is a terminal.
    TProgressLine(TProgressMode Mode, std::string Label, std::optional<long long> Total = std::nullopt);
    // Whether a line would be shown under Mode.
    static bool Shown(TProgressMode Mode);
    // Reports Count records written; redraws at most a few times a second.
    void Update(long long Count);
    // Reports Count records of a pass that reads ahead ("measuring", "counting").
    void UpdatePass(const std::string& Pass, long long Count);
    // The last state, ending the line; Outcome ("stopped", "failed") is added when given.
    void Finish(long long Count, const std::string& Outcome = std::string());

private:
    bool Due();
    void Show(const std::string& Text, bool Final);
    bool FEnabled;
    bool FTerminal;
    std::string FLabel;
    std::optional<long long> FTotal;
    std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FPassStart;  // of the pass now running
    std::chrono::steady_clock::time_point FShown;
    bool FInPass = false;
};

}  // namespace tabulon::cli
