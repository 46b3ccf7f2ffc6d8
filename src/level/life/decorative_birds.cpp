// The decorative bird: from time to time an eagle or a seagull crosses the screen on one of
// the four diagonals with its shadow below it, three flaps and then a glide.
#include <array>

#include "src/data/level_settings.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"

namespace {

constexpr float kScreenWidth = 1366.0f;
constexpr float kScreenHeight = 768.0f;
// The part of the wide screen left of the 1024-pixel playfield.
constexpr float kLeftMargin = 171.0f;
// The shadow stays this far below the bird for a whole flight, since both sprites take the same
// steps. The start above the screen and the choice of leader in FlightOver both allow for it.
constexpr float kShadowDrop = 150.0f;
constexpr float kShadowLag = 55.0f;
constexpr int kFlapsBeforeGlide = 3;
// About one over the root of two, so each direction has length 1 and speed counts along the path:
// a step of 10 moves a sprite about 7.07 on each axis.
constexpr float kDiagonal = 0.7071f;

// The order of kRoutes is part of the logic: elsewhere an index below 2 means rightwards and an
// even index means upwards, with y growing downwards. Reordering the table breaks those tests.
struct Route {
    Deku2D::Vector2 direction;
    int sequence;
};
// Right-up, right-down, left-up, left-down.
constexpr std::array<Route, 4> kRoutes = {{{{kDiagonal, -kDiagonal}, 2},
                                           {{kDiagonal, kDiagonal}, 1},
                                           {{-kDiagonal, -kDiagonal}, 3},
                                           {{-kDiagonal, kDiagonal}, 0}}};

// The result lies below modulus, which must not be zero. Its use as an index into kRoutes relies
// on StandardRandom giving no negative number.
int Random(int modulus) {
    return Engine::Utils::StandardRandom() % modulus;
}

// The route's sequence, or the last one of a sprite that has fewer.
void ShowSequence(Engine::SpriteActor& sprite, int sequence) {
    // With two sequences, a request for 3 shows 1. A sprite with none is left alone, as count - 1
    // would be -1.
    const int count = sprite.GetSprite().GetSequenceCount();
    if (count > 0) sprite.SetSequence(std::min(sequence, count - 1));
}

void Restart(Engine::SpriteActor& sprite) {
    sprite.SetFrame(0);
    sprite.StartAnimation();
}

// A start off screen on the side the route comes from; sets the route and its sequence.
Deku2D::Vector2 ChooseStart(GameScreen::DecorativeBird& record) {
    record.route = Random(4);
    const bool fromSide = Engine::Utils::StandardRandom() % 2 == 0;
    const Deku2D::Vector2 size = record.bird->GetSize();
    const bool fromLeft = record.route < 2;
    const bool upwards = record.route % 2 == 0;
    Deku2D::Vector2 start;
    if (fromSide) {
        start.x = fromLeft ? -size.x - kLeftMargin : size.x + kScreenWidth;
        // Upward routes enter in the lower half, y 384 to 767, and downward ones in the upper
        // half, 0 to 383, so the diagonal has screen left to cross.
        start.y = (upwards ? kScreenHeight / 2 : 0.0f) + static_cast<float>(Random(384));
    } else {
        start.x = (fromLeft ? 0.0f : kScreenWidth / 2) + static_cast<float>(Random(683));
        // The extra 150 keeps the shadow hidden too: with a height of 80 the bird starts at -230
        // and the shadow at -80.
        start.y = upwards ? size.y + kScreenHeight : -size.y - kShadowDrop;
    }
    ShowSequence(*record.bird, kRoutes[record.route].sequence);
    ShowSequence(*record.shadow, kRoutes[record.route].sequence);
    return start;
}

// The bird, or on the upward routes its shadow, has left the screen on its side of travel.
bool FlightOver(const GameScreen::DecorativeBird& record) {
    // On the way up the shadow, being lower, clears the top last; on the way down the bird clears
    // the bottom last. Only the sides of travel are tested, or a bird still at its off-screen
    // start would count as gone.
    const bool upwards = record.route % 2 == 0;
    Engine::SpriteActor& leader = upwards ? *record.shadow : *record.bird;
    const Deku2D::Vector2 at = leader.Position;
    const Deku2D::Vector2 size = leader.GetSize();
    const bool pastSide = record.route < 2 ? at.x > size.x + kScreenWidth : at.x + size.x < -kLeftMargin;
    const bool pastEdge = upwards ? at.y + size.y < 0.0f : at.y > kScreenHeight;
    return pastSide || pastEdge;
}

Engine::SpriteActor* BirdSprite(const std::string& id) {
    auto* sprite = new Engine::SpriteActor;
    sprite->SetSpriteId(id);
    return sprite;
}

}  // namespace

GameScreen::DecorativeBird& GameScreen::CreateDecorativeBird(int kind) {
    // The callback below keeps a reference to this record, so decorBirds_ must not move its
    // elements when it grows.
    DecorativeBird& record = decorBirds_.emplace_back();
    record.wait = grid_->LevelSettings.BirdFirstAppearance;
    record.flapPause = static_cast<float>(Random(3));
    record.bird = BirdSprite(kind == 0 ? "IMG_SH_BIRD_EAGLE" : "IMG_SH_BIRD_SEAGULL");
    record.shadow = BirdSprite("IMG_SH_BIRD_SHADOW");
    // This only parks the pair out of sight; UpdateDecorativeBirds draws a new start when the wait
    // is over.
    const Deku2D::Vector2 start = ChooseStart(record);
    record.bird->SetPosition(start);
    record.shadow->SetPosition({start.x, start.y + kShadowDrop});
    record.bird->StartAnimation();
    record.shadow->StartAnimation();
    // The bird's flaps drive both sprites.
    record.bird->SetAnimationFinishedCallback([&record](Engine::Sprite*) {
        // Counts 1 and 2 start another flap; the third resets the count and stops both sprites,
        // and the stopped bird is what lets UpdateDecorativeBirds time the glide.
        if (++record.flapCount < kFlapsBeforeGlide) {
            record.bird->StartAnimation();
            record.shadow->StartAnimation();
            return;
        }
        record.flapCount = 0;
        for (Engine::SpriteActor* sprite : {record.bird, record.shadow}) {
            sprite->StopAnimation();
            sprite->SetFrame(0);
        }
    });
    GetTop()->InsertChild(record.shadow, 0);
    GetTop()->InsertChild(record.bird, 0);
    return record;
}

void GameScreen::UpdateDecorativeBirds(float dt) {
    for (DecorativeBird& record : decorBirds_) {
        if (!record.flying) {
            record.waitClock += dt;
            if (record.waitClock <= record.wait) continue;
            record.waitClock = 0.0f;
            const Deku2D::Vector2 start = ChooseStart(record);
            record.bird->SetPosition(start);
            record.shadow->SetPosition({start.x - kShadowLag, start.y + kShadowDrop});
            record.flying = true;
            continue;
        }
        const Deku2D::Vector2 direction = kRoutes[record.route].direction;
        const float distance = record.speed * dt;
        for (Engine::SpriteActor* sprite : {record.bird, record.shadow}) {
            sprite->SetPosition(
                {sprite->Position.x + direction.x * distance, sprite->Position.y + direction.y * distance});
        }
        if (FlightOver(record)) {
            record.flying = false;
            record.waitClock = 0.0f;
            record.wait =
                Game::DrawRandomWait(grid_->LevelSettings.BirdNextAppearance, &Engine::Utils::StandardRandom);
        }
        // Reached only in flight, so the glide clock stands still while the bird waits off screen.
        if (!record.bird->IsAnimationStarted()) {
            record.flapClock += dt;
            if (record.flapClock > record.flapPause) {
                record.flapClock = 0.0f;
                // Between 3.00 and 4.99 seconds: a draw of 137 gives 4.37.
                record.flapPause = 3.0f + static_cast<float>(Random(200)) / 100.0f;
                Restart(*record.bird);
                Restart(*record.shadow);
            }
        }
    }
}
