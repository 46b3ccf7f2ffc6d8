// The level's tasks: a reached target is done at once or when its comet arrives, a task whose
// targets are all done is completed, and a level whose tasks are all completed is won.
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"

namespace {

// "r" and at most two more characters: reached targets of this kind count without a comet.
bool IsImmediate(const std::string& name) {
    return !name.empty() && name[0] == 'r' && name.size() <= 3;
}

}  // namespace

void GameScreen::CheckTasks(Game::GridObject* object) {
    CheckTasksFor(object->GetUniqueName(), object->Position);
}

// The comets' reports run later, when the task list may have been read again: they keep the
// indices of their task and target, never a pointer into the list.
void GameScreen::CheckTasksFor(const std::string& name, Deku2D::Vector2 from) {
    const bool immediate = IsImmediate(name);
    bool allDone = true;
    std::vector<Game::LevelTask>& tasks = grid_->LevelSettings.Tasks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const int line = static_cast<int>(i);
        for (int j = 0; j < tasks[i].GetTargetCount(); ++j) {
            if (tasks[i].GetTarget(j) != name || tasks[i].IsTargetDone(j)) continue;
            if (immediate) {
                tasks[i].SetTargetDone(j, true);
                continue;
            }
            LaunchTaskComet(from, line, [this, i, j] {
                grid_->LevelSettings.Tasks[i].SetTargetDone(j, true);
                CheckTasksFor("", {0.0f, 0.0f});
            });
        }
        Game::LevelTask& task = tasks[i];
        if (task.CountDone() == task.GetTargetCount() && !task.IsDone()) {
            if (immediate) {
                LaunchTaskComet(from, line, [this, i] {
                    grid_->LevelSettings.Tasks[i].SetDone(true);
                    CheckTasksFor("", {0.0f, 0.0f});
                });
            } else {
                task.SetDone(true);
            }
            Engine::Utils::PlaySoundEffect("res/sounds/a_taskend.ogg");
        }
        allDone = allDone && task.IsDone();
    }
    RefreshHudTasks();
    if (allDone) WinLevel();
}
