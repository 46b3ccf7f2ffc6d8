#pragma once
// A map screen over the sample map, built as the start-up builds it (a throw-away screen, every
// object placed, then MapBuilt), for a profile the test fills first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/engine/text_actor.h"
#include "src/grid/grid_object.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"
#include "tests/screens/built_map.h"
#include "tests/screens/screen_harness.h"

namespace test {

class MapTest : public ::testing::Test {
protected:
    static LevelRecord& Record(int level) { return *GetCurrentProfile()->GetLevelRecord(level); }
    // Levels 0 to count - 1 open and unfinished.
    static void Open(int count) {
        for (int level = 0; level < count; ++level) Record(level).compl_ = 1;
    }
    static void Finish(int level, int compl_, bool allKeys, int time = -1, int score = 0) {
        LevelRecord& record = Record(level);
        record.compl_ = compl_;
        record.allKeys = allKeys;
        record.time = time;
        record.score = score;
    }

    // A new run of the screens, from the start-up state.
    void Restart() {
        harness.reset();
        harness = std::make_unique<ScreenHarness>();
    }
    MapScreen* OpenMap() {
        map = harness->Open(NewBuiltMap());
        harness->Draw();
        return map;
    }
    Game::GridObject* Object(const std::string& name) const { return MapObjectsByName.at(name); }
    std::string State(const std::string& name) const { return Object(name)->GetState(); }
    // Points the pointer at the object's middle, and lets one update see it.
    void Hover(const std::string& name) {
        harness->MoveTo(ScreenHarness::HitPoint(*Object(name)));
        harness->Step();
    }
    // The tooltip's lines in order, row breaks left out.
    std::vector<std::string> TooltipLines() const {
        std::vector<std::string> lines;
        for (Engine::Actor* item : map->GetMapTooltip()->GetItems())
            if (item != nullptr) lines.push_back(static_cast<Engine::TextActor*>(item)->GetText());
        return lines;
    }

    std::unique_ptr<ScreenHarness> harness = std::make_unique<ScreenHarness>();
    MapScreen* map = nullptr;
};

}  // namespace test
