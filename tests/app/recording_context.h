#pragma once
// An application object that records what the engine hands it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/app/game_context.h"

namespace test {

struct Call {
    uint32_t message;  // OnInput message, or kMessageCall for OnMessage
    uintptr_t wParam;  // OnMessage: the code
    intptr_t lParam;
    bool operator==(const Call&) const = default;
};

constexpr uint32_t kMessageCall = 0xFFFFFFFF;

class RecordingContext : public IQZEngineGameContext {
public:
    bool OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        calls.push_back(Call{message, wParam, lParam});
        return false;
    }
    bool OnMessage(int code, const void*, const void*) override {
        calls.push_back(Call{kMessageCall, static_cast<uintptr_t>(code), 0});
        return true;
    }
    bool IsWeakDevice() override { return false; }

    std::vector<Call> calls;
};

std::string Describe(const std::vector<Call>& calls);

}  // namespace test
