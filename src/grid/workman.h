#pragma once
// A worker: the grid object that walks paths and acts on other objects.
#include <string>
#include <vector>

#include "src/grid/grid_object.h"

namespace Game {

class Workman : public GridObject {
public:
    // The unit actions that ride a boat: Boat, BoatBag, BoatWood, BoatBomb.
    static bool IsBoatAction(int action) { return action >= 16 && action <= 19; }

    // The record registered as "Workman", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    int GetAction() const { return action_; }
    void SetAction(int action) { action_ = action; }

    // Boat passes: the ends of the ridden boat entered so far, "0" then "1". An end out of that
    // order follows from level geometry (a land bridge, a second boat), so it is logged and
    // leaves the passes as they were.
    void EnterBoat(const std::string& boatKey, const std::string& end);
    // Takes the end off the top; another end on top, or none, is logged and changes nothing.
    void LeaveBoat(const std::string& end);
    bool HasBoatPass(const std::string& end) const;
    const std::string& GetBoatName() const { return boatName_; }

private:
    std::string boatName_;
    std::vector<std::string> boatPassInfo;
    int action_ = 27;
};

}  // namespace Game
